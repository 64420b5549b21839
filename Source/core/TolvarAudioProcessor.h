#pragma once

#include "core/ParameterIds.h"
#include "core/ProcessorSettings.h"
#include "dsp/MeterLevels.h"
#include "dsp/SignalChain.h"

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
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    //==============================================================================
    // Tells the editor that slot state or a processor setting changed. Callable from any thread;
    // the change message always arrives on the message thread, coalesced.
    void notifyStateChanged();

    // The parameter values as the audio path reads them, in plain units.
    ParameterValues readParameterValues() const noexcept;

    juce::AudioProcessorValueTreeState parameters;
    ProcessorSettings settings;
    MeterLevels meters;

    bool hasRestoredState() const noexcept { return stateRestored; }
    const SignalChain& getSignalChain() const noexcept { return chain; }

private:
    void handleAsyncUpdate() override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    std::array<std::atomic<float>*, ids::numParameters> rawValues {};
    std::atomic<bool> pendingChange { false };
    bool stateRestored = false;
    SignalChain chain;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TolvarAudioProcessor)
};
} // namespace tolvar
