#pragma once

#include "dsp/ChainInputs.h"
#include "dsp/DrivenBand.h"
#include "dsp/FilterBank.h"
#include "dsp/GritStage.h"
#include "dsp/Limiter.h"
#include "dsp/LowResonance.h"
#include "dsp/Transformer.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace tolvar
{
// The saturating part of the wet path, at whatever rate it is started at: the per-sample wet chain
// (headroom, transformer, grit, LOW band, HI band), then the output gain and the limiter. The
// standard chain runs it at the host's rate; the HQ path runs a second one at four times that
// rate, where every filter, smoother and release time is designed for the raised rate.
class WetStages
{
public:
    using Smoothed = juce::SmoothedValue<float>;

    // Every smoothed control of the stages.
    struct Controls
    {
        Smoothed outputGain;
        Smoothed headroomPreDb, headroomPostDb;
        Smoothed lowFrequency, lowResonanceQ, lowPeakDb, lowTrimDb, lowDriveDb, lowCompensationDb, lowMix;
        Smoothed gritAmount, gritDriveScale, gritMixScale, gritFreqLimit, gritHighPassRatio, gritLowPassRatio, gritBias;
        Smoothed hiFrequency, hiQ, hiDriveDb, hiCompensationDb, hiMix;
        Smoothed trafoAmount, limiterAmount, limiterRelease;
    };

    WetStages();

    // Clears the stages' memory and designs them for a rate; every control jumps to its target,
    // so no ramp runs right after. Allocates nothing.
    void restart (double sampleRate, const ChainInputs& inputs) noexcept;

    // The targets of the controls, at the start of each block.
    void setTargets (const ChainInputs& inputs) noexcept;

    // Wet chain, output gain and limiter, in place, on one or two channels. Non-finite samples must
    // have been replaced before.
    void process (float* const* channels, int numChannels, int numSamples, bool resoPostDrive) noexcept;

    double getSampleRate() const noexcept { return sampleRate; }

    // Read-only views for tests and diagnostics.
    const Controls& getControls() const noexcept { return controls; }
    const FilterBank& getFilterBank() const noexcept { return bank; }
    const Limiter& getLimiter() const noexcept { return limiter; }
    std::uint32_t getFilterRedesignCount() const noexcept { return filterUpdater.redesignCount(); }

private:
    void setRampLengths() noexcept;
    void jumpToTargets() noexcept;
    FilterInputs currentFilterInputs() const noexcept;
    void runWetChain (float* const* channels, int numChannels, int numSamples, bool resoPostDrive) noexcept;
    template <bool resoPostDrive, bool mayBePrecise>
    void runWetChainImpl (float* const* channels, int numChannels, int numSamples) noexcept;
    template <bool resoPostDrive, bool mayBePrecise>
    struct WetFrame;
    bool wetChainMayBePrecise() noexcept;
    std::array<StereoBiquad*, 14> allBiquads() noexcept;

    double sampleRate = 0.0;
    Controls controls;
    FilterBank bank;
    FilterUpdater filterUpdater;
    GritStage grit;
    DrivenBand lowDrive, hiBand;
    LowResonance lowResonance;
    Limiter limiter;
};
} // namespace tolvar
