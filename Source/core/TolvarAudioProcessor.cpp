#include "core/TolvarAudioProcessor.h"

#include "core/Parameters.h"
#include "core/PluginInfo.h"
#include "editor/TolvarAudioProcessorEditor.h"
#include "state/SessionPersistence.h"
#include "state/StateClipboard.h"

#include <cmath>

namespace tolvar
{
namespace
{
// Far beyond any audio interface; larger rates would overflow the smoothers' ramp lengths.
constexpr double highestRate = 2.0e6;

bool isUsableRate (double sampleRate) { return std::isfinite (sampleRate) && sampleRate > 0.0 && sampleRate <= highestRate; }
} // namespace

TolvarAudioProcessor::TolvarAudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, "TolvarParams", createParameterLayout()),
      library (parameters, info::name)
{
    for (size_t i = 0; i < ids::all.size(); ++i)
        rawValues[i] = parameters.getRawParameterValue (ids::all[i]);

    // Start from the factory Default, before the slot listeners exist, so the load itself
    // never counts as an edit.
    if (const auto defaultPreset = library.resolveKey ("Factory/Default"); defaultPreset.existsAsFile())
        library.loadPresetFile (defaultPreset);

    for (auto* id : ids::trackedIds)
        parameters.addParameterListener (id, this);

    // Ready before the host's first prepare: a block that arrives earlier is processed at the
    // rate JUCE's wrappers assume until the host names one, never passed through.
    chain.prepare (rateBeforePrepare, 0, chainInputs());

    notedChangeTimer.startTimer (50);
}

TolvarAudioProcessor::~TolvarAudioProcessor()
{
    notedChangeTimer.stopTimer();
    for (auto* id : ids::trackedIds)
        parameters.removeParameterListener (id, this);
    cancelPendingUpdate();
}

const juce::String TolvarAudioProcessor::getName() const { return info::name; }

// The one program carries the product's name: hosts show it as the preset name.
const juce::String TolvarAudioProcessor::getProgramName (int) { return info::name; }

juce::AudioProcessorParameter* TolvarAudioProcessor::getBypassParameter() const
{
    return wrapperType == wrapperType_VST3 ? parameters.getParameter (ids::bypassOn) : nullptr;
}

ParameterValues TolvarAudioProcessor::readParameterValues() const noexcept
{
    auto value = [this] (int index) { return rawValues[(size_t) index]->load (std::memory_order_relaxed); };

    ParameterValues p;
    p.bypassOn = value (0);
    p.inputGain = value (1);
    p.outputGain = value (2);
    p.headroom = value (3);
    p.trafoOn = value (4);
    p.wetPolarity = value (5);
    p.msDelayForPhase = value (6);
    p.globalMix = value (7);
    p.clipMode = value (8);
    p.bassFrequency = value (9);
    p.bassAmplitude = value (10);
    p.bassDrive = value (11);
    p.bassDriveAmount = value (12);
    p.tol = value (13);
    p.mainDriveFrequency = value (14);
    p.mainDriveQ = value (15);
    p.mainDriveSaturation = value (16);
    p.mainDriveAmount = value (17);
    return p;
}

ChainInputs TolvarAudioProcessor::chainInputs() const noexcept
{
    ChainInputs inputs { readParameterValues(), settings.snapshot() };
    inputs.settings.matchTrimDb = matchTrimDb (inputs.params.outputGain);
    return inputs;
}

// OUT's distance from the value the active slot's preset was loaded with: the preset's own OUT is
// matched away with everything else, what the user turns on top stays. Without a baseline there
// is nothing to stand apart from.
float TolvarAudioProcessor::matchTrimDb (float outputGainDb) const noexcept
{
    const auto reference = slots.activeBaselineValue (outputGainIndex);
    if (! std::isfinite (reference) || outputGainParameter == nullptr)
        return 0.0f;
    const auto trim = outputGainDb - outputGainParameter->convertFrom0to1 (reference);
    return std::isfinite (trim) ? trim : 0.0f;
}

void TolvarAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    slots.fillInactiveSlotOnFirstPrepare();

    if (! isUsableRate (sampleRate))
        sampleRate = isUsableRate (getSampleRate()) ? getSampleRate() : chain.getSampleRate();

    // The wrappers process under the callback lock: a host that prepares while its audio thread
    // is still running waits for the block in progress instead of rebuilding the chain under it.
    {
        const juce::ScopedLock sl (getCallbackLock());
        // The rate the processor reports is the one prepared, so processBlock sees no change.
        setRateAndBufferSizeDetails (sampleRate, samplesPerBlock);
        chain.prepare (sampleRate, samplesPerBlock, chainInputs());
    }
    setLatencySamples (chain.latencySamples (settings.hq.load()));
}

void TolvarAudioProcessor::releaseResources()
{
    cancelPendingUpdate();
    pendingChange = false;
}

void TolvarAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const auto inputs = chainInputs();

    // A VST3 host may name a new rate (setupProcessing) and process without activating the
    // plug-in again, which is when prepareToPlay would run: follow it here, without allocating.
    if (const auto rate = getSampleRate(); isUsableRate (rate) && rate != chain.getSampleRate())
        chain.restart (rate, inputs);

    chain.process (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), buffer.getNumSamples(), inputs, meters);
}

bool TolvarAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto& out = layouts.getMainOutputChannelSet();
    if (out != juce::AudioChannelSet::mono() && out != juce::AudioChannelSet::stereo())
        return false;
    return layouts.getMainInputChannelSet() == out;
}

juce::AudioProcessorEditor* TolvarAudioProcessor::createEditor()
{
    return new TolvarAudioProcessorEditor (*this);
}

void TolvarAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    destData = saveSession (slots, settings, parameters);
}

void TolvarAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // What was undoable belonged to the settings the restore replaced.
    if (restoreSession (data, sizeInBytes, slots, settings, parameters))
        history.clearSoon();
    reportLatency();
}

bool TolvarAudioProcessor::copyStateToClipboard (int slot) { return tolvar::copyStateToClipboard (slots, slot); }

bool TolvarAudioProcessor::pasteStateFromClipboard (int slot) { return tolvar::pasteStateFromClipboard (slots, slot); }

bool TolvarAudioProcessor::canPasteState() { return StateClipboard::instance().canPaste(); }

void TolvarAudioProcessor::notifyStateChanged()
{
    if (! pendingChange.exchange (true))
        triggerAsyncUpdate();
}

void TolvarAudioProcessor::reportLatency()
{
    if (juce::MessageManager::existsAndIsCurrentThread())
        setLatencySamples (chain.latencySamples (settings.hq.load()));
    else
        triggerAsyncUpdate();
}

void TolvarAudioProcessor::handleAsyncUpdate()
{
    // Every change of the HQ setting comes with a state change or a restore, both of which end
    // here on the message thread: hosts hear of a new latency from the thread they expect it on.
    setLatencySamples (chain.latencySamples (settings.hq.load()));
    if (pendingChange.exchange (false))
        sendChangeMessage();
}

void TolvarAudioProcessor::parameterChanged (const juce::String&, float)
{
    // Registered for the tracked parameters only. Runs on whichever thread changed the value,
    // the audio thread under automation: no lock, no allocation, just a note.
    slots.noteParameterChange();
}
} // namespace tolvar

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new tolvar::TolvarAudioProcessor();
}
