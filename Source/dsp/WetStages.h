#pragma once

#include "dsp/ChainInputs.h"
#include "dsp/ControlReaders.h"
#include "dsp/DrivenBand.h"
#include "dsp/FilterBank.h"
#include "dsp/GritStage.h"
#include "dsp/Limiter.h"
#include "dsp/LowResonance.h"
#include "dsp/Transformer.h"
#include "dsp/UnchangedInputs.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace tolvar
{
namespace detail
{
struct FrameControls;
}

// The saturating part of the wet path: the per-sample wet chain (headroom, transformer, grit, LOW
// band, HI band), then the output gain and the limiter. The standard route runs it at the host's
// rate; the HQ route runs a second one at four times that rate (oversampling 4), where every
// smoother, ramp and release time is set for the raised rate, and every filter is carried over to
// it (FilterBank::runAtMultipleOfDesignRate) with double coefficients and states.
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

    explicit WetStages (int oversampling = 1);
    WetStages (const WetStages&) = delete; // the biquad list points into the stages
    WetStages& operator= (const WetStages&) = delete;

    // Clears the stages' memory and designs them for the host's rate (they run at `oversampling`
    // times it); every control jumps to its target, so no ramp runs right after. Allocates nothing.
    void restart (double hostSampleRate, const ChainInputs& inputs) noexcept;

    // The targets of the controls, at the start of each block.
    void setTargets (const ChainInputs& inputs) noexcept;

    // Wet chain, output gain and limiter, in place, on one or two channels. Non-finite samples must
    // have been replaced before.
    void process (float* const* channels, int numChannels, int numSamples, bool resoPostDrive) noexcept;

    // The rate the stages run at.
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
    template <bool resoPostDrive>
    void runWetChainWith (BiquadArithmetic arithmetic, float* const* channels, int numChannels, int numSamples) noexcept;
    template <bool resoPostDrive>
    void runWetChainFused (float* const* channels, int numChannels, int numSamples) noexcept;
    template <bool resoPostDrive, BiquadArithmetic arithmetic>
    void runWetChainImpl (float* const* channels, int numChannels, int numSamples) noexcept;
    template <bool resoPostDrive, BiquadArithmetic arithmetic, typename Readers>
    void runRamp (float* left, float* right, int numSamples, Readers readers, detail::FrameControls& k) noexcept;
    template <bool resoPostDrive, BiquadArithmetic arithmetic, typename BlockControlValues>
    void runStages (float* left, float* right, int numFrames, const BlockControlValues& c, const detail::FrameControls& k) noexcept;
    template <bool resoPostDrive, BiquadArithmetic arithmetic>
    struct WetFrame;
    bool wetChainMayBePrecise() noexcept;
    bool allBiquadsInFloat() const noexcept;
    GritStage::Controls gritControls (float amount, float driveScale, float mixScale, float freqLimit, float lowFrequency,
                                      float bias) noexcept;

    double sampleRate = 0.0;
    Controls controls;
    FilterBank bank;
    FilterUpdater filterUpdater;
    GritStage grit;
    DrivenBand lowDrive, hiBand;
    LowResonance lowResonance;
    Limiter limiter;
    int oversampling;

    // What the block-start values of the controls come to, kept while they stand still: the
    // gains of the seven dB controls and the grit stage's controls with their inputs.
    std::array<detail::GainOfDecibels, 7> blockStartGains;
    UnchangedInputs<std::array<float, 6>> gritInputs;
    GritStage::Controls gritControlsOfInputs;

    // What the targets depend on besides the rate: they are set again only when it changes.
    struct TargetInputs
    {
        ParameterValues params;
        GritTuning grit;
    };
    UnchangedInputs<TargetInputs> targetInputs;

    std::array<StereoBiquad*, 14> biquads {}; // every biquad of the stages, for the mono hold
};
} // namespace tolvar
