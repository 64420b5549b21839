#pragma once

#include "dsp/ChainInputs.h"
#include "dsp/DriftStage.h"
#include "dsp/LevelMatch.h"
#include "dsp/MeterLevels.h"
#include "dsp/UnchangedInputs.h"
#include "dsp/WetDelay.h"
#include "dsp/WetPaths.h"

#include <juce_dsp/juce_dsp.h>

namespace tolvar
{
// The whole audio path: the dry capture, the per-sample wet chain (headroom, transformer, grit,
// LOW band, HI band), output gain, limiter, drift, delay and polarity, the level match, the
// dry/wet mix and the meters. It knows nothing of the AudioProcessor: the caller hands it the parameter values.
// With the HQ setting the saturating stages run oversampled and the whole output is late by
// latencySamples (true) (WetPaths).
class SignalChain
{
public:
    // Blocks longer than this are split; hosts almost never send longer ones.
    static constexpr int minimumMaxBlockSize = 32768;

    SignalChain();

    // Sizes the chain for blocks of up to max(expectedBlockSize, minimumMaxBlockSize) samples,
    // which may allocate, and restarts it at the sample rate.
    void prepare (double sampleRate, int expectedBlockSize, const ChainInputs& inputs);

    // Clears the chain's memory and rebuilds it for a sample rate, at the size it was prepared
    // for and without allocating, so the audio thread may call it. Does nothing before prepare.
    void restart (double sampleRate, const ChainInputs& inputs) noexcept;

    bool isPrepared() const noexcept { return maxBlockSize > 0; }
    int getMaxBlockSize() const noexcept { return maxBlockSize; }
    int getMaxDelaySamples() const noexcept { return delay.maxDelaySamples(); }
    double getSampleRate() const noexcept { return sampleRate; }

    // The delay of the output with the HQ setting on or off, in samples: a whole number that does
    // not depend on the rate.
    int latencySamples (bool hq) const noexcept { return paths.latencySamples (hq); }

    // Processes the first two channels and silences the others. Before prepare it leaves the
    // buffer untouched.
    void process (float* const* channels, int numChannels, int numSamples, const ChainInputs& inputs, MeterLevels& meters) noexcept;

    using Smoothed = juce::SmoothedValue<float>;

    // The smoothed controls around the wet stages: the input gain before them, the delay,
    // polarity and mix after them. The stages' own are in WetStages::Controls.
    struct Controls
    {
        Smoothed inputGain, wetPolarity, wetDelay, wetMix;
    };

    // Read-only views for tests and diagnostics.
    const Controls& getControls() const noexcept { return controls; }
    const WetStages& getStages() const noexcept { return paths.getStandardStages(); }
    const WetPaths& getPaths() const noexcept { return paths; }
    const DriftStage& getDrift() const noexcept { return drift; }
    const LevelMatch& getLevelMatch() const noexcept { return match; }

private:
    void processPiece (float* const* channels, int numChannels, int numSamples, const ChainInputs& inputs, MeterLevels& meters) noexcept;
    void setTargets (const ChainInputs& inputs) noexcept;
    void mixWithDry (float* const* channels, int numChannels, int numSamples) noexcept;
    void touchMixerMemory();

    double sampleRate = 0.0;
    int maxBlockSize = 0;

    Controls controls;
    UnchangedInputs<ParameterValues> targetParams; // the controls' targets are set again only when they change
    WetPaths paths;
    DriftStage drift;
    WetDelay delay;
    LevelMatch match;
    juce::dsp::DryWetMixer<float> mixer;
};
} // namespace tolvar
