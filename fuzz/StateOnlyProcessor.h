#pragma once

#include "core/ProcessorSettings.h"
#include "state/SlotStore.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace tolvar::fuzzing
{
// The plug-in's parameter tree, settings and slots with the same state glue as the processor,
// without the signal chain or the preset library, so the fuzzers build only the state code.
class StateOnlyProcessor : public juce::AudioProcessor
{
public:
    StateOnlyProcessor();

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    // True when every parameter holds a finite value.
    bool allParametersFinite() const;

    const juce::String getName() const override { return "StateOnly"; }
    void prepareToPlay (double, int) override { slots.fillInactiveSlotOnFirstPrepare(); }
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    juce::AudioProcessorValueTreeState parameters;
    ProcessorSettings settings;
    SlotStore slots { parameters, [] {} };
};

// Aborts (a crash the fuzzer reports) when a parameter is not finite.
void requireFiniteParameters (const StateOnlyProcessor& processor);
} // namespace tolvar::fuzzing
