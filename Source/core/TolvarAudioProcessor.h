#pragma once

#include "core/ParameterIds.h"
#include "core/ProcessorSettings.h"
#include "dsp/MeterLevels.h"
#include "dsp/SignalChain.h"
#include "state/EditHistory.h"
#include "state/PresetLibrary.h"
#include "state/SlotStore.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace tolvar
{
class TolvarAudioProcessor : public juce::AudioProcessor,
                             public juce::ChangeBroadcaster,
                             private juce::AsyncUpdater,
                             private juce::AudioProcessorValueTreeState::Listener
{
public:
    TolvarAudioProcessor();
    ~TolvarAudioProcessor() override;

    //==============================================================================
    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;

    using AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }

    bool hasEditor() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override;

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override;
    void changeProgramName (int, const juce::String&) override {}

    // In VST3 the plug-in's own bypass is the host's bypass switch, so hosts show one Bypass
    // and their switch fades the wet path as BYP does. Other formats keep it an ordinary
    // parameter: JUCE's LV2 wrapper would drive a bypass parameter from the host's enable port
    // on every block.
    juce::AudioProcessorParameter* getBypassParameter() const override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    //==============================================================================
    // Tells the editor that slot state or a processor setting changed. Callable from any thread;
    // the change message always arrives on the message thread, coalesced. It also brings the
    // latency reported to the host in line with the HQ setting, on the message thread.
    void notifyStateChanged();

    // Reports the latency of the current HQ setting to the host: now on the message thread,
    // otherwise through the asynchronous update. prepareToPlay reports it too.
    void reportLatency();

    // The parameter values as the audio path reads them, in plain units.
    ParameterValues readParameterValues() const noexcept;

    // The sample rate the signal chain runs at until the host names one.
    static constexpr double rateBeforePrepare = 44100.0;

    juce::AudioProcessorValueTreeState parameters;
    ProcessorSettings settings;
    MeterLevels meters;
    PresetLibrary library; // after parameters: it loads presets into them

    //==============================================================================
    // A/B slots (0 is A, 1 is B). The slot machinery lives in SlotStore; these are the operations
    // the editor calls. Message thread or the host's state thread, never the audio thread.
    SlotStore& getSlots() noexcept { return slots; }
    bool isStateA() const { return slots.isStateA(); }
    bool switchToSlotA() { return slots.switchToSlot (0); }
    bool switchToSlotB() { return slots.switchToSlot (1); }
    bool getSlotSnapshot (int slot, juce::MemoryBlock& out) { return slots.getSlotSnapshot (slot, out); }
    bool setSlotSnapshot (int slot, const juce::MemoryBlock& block) { return slots.setSlotSnapshot (slot, block); }
    Baseline getSlotBaseline (int slot) const { return slots.getSlotBaseline (slot); }
    SlotInfo getSlotInfo (int slot) const { return slots.getSlotInfo (slot); }
    juce::String getPresetKey (int slot) const { return slots.getPresetKey (slot); }
    void setPresetKey (int slot, const juce::String& key) { slots.setPresetKey (slot, key); }
    void setSlotInfo (int slot, const juce::String& key, bool dirty, bool hasBaseline, const std::vector<float>& values)
    {
        slots.setSlotInfo (slot, key, dirty, hasBaseline, values);
    }
    bool copySlot (int from, int to) { return slots.copySlot (from, to); }
    bool resetSlotToDefault (int slot) { return slots.resetSlotToDefault (slot); }
    void captureBaseline (int slot) { slots.captureBaseline (slot); }
    void captureBaselineIfMissing (int slot) { slots.captureBaselineIfMissing (slot); }
    void updateDirty (int slot) { slots.updateDirty (slot); }
    bool copyStateToClipboard (int slot);
    bool pasteStateFromClipboard (int slot);
    static bool canPasteState();

    // Message thread: recomputes the active slot's dirty flag after tracked parameter changes.
    // A timer calls it; tests may call it directly.
    void processNotedParameterChanges() { slots.processNotedChange(); }

    bool hasRestoredState() const { return slots.hasRestoredState(); }

    // The user's edits per slot, for undo and redo. Message thread only; it outlives any editor.
    EditHistory& getHistory() noexcept { return history; }
    const SignalChain& getSignalChain() const noexcept { return chain; }

private:
    ChainInputs chainInputs() const noexcept;
    float matchTrimDb (float outputGainDb) const noexcept;
    void handleAsyncUpdate() override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    std::array<std::atomic<float>*, ids::numParameters> rawValues {};
    juce::RangedAudioParameter* const outputGainParameter = parameters.getParameter (ids::outputGain);
    static constexpr size_t outputGainIndex = ids::trackedIndexOf (ids::outputGain);
    std::atomic<bool> pendingChange { false };
    SlotStore slots { parameters, [this] { notifyStateChanged(); } };
    EditHistory history { parameters, slots, settings, [this] { notifyStateChanged(); } };

    // Parameter changes may arrive on the audio thread, where dirtiness cannot be recomputed
    // (it formats texts and takes the slot lock): the listener notes them, this timer catches up.
    struct NotedChangeTimer : juce::Timer
    {
        explicit NotedChangeTimer (TolvarAudioProcessor& p) : owner (p) {}
        void timerCallback() override { owner.processNotedParameterChanges(); }
        TolvarAudioProcessor& owner;
    } notedChangeTimer { *this };
    SignalChain chain;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TolvarAudioProcessor)
};
} // namespace tolvar
