// The per-sample wet chain of WetStages: both channels at once, in a steady-state loop when no
// control ramps and a loop that reads every control per sample (and redesigns the filters every 16
// samples) while one does.
#include "dsp/WetStages.h"

#include "dsp/ControlReaders.h"

#include <array>

namespace tolvar
{
using detail::PerSample;
using detail::PerSampleGain;

std::array<StereoBiquad*, 14> WetStages::allBiquads() noexcept
{
    std::array<StereoBiquad*, 14> all {};
    size_t n = 0;
    for (auto* b : grit.biquads()) all[n++] = b;
    for (auto* b : lowDrive.biquads()) all[n++] = b;
    for (auto* b : lowResonance.biquads()) all[n++] = b;
    for (auto* b : hiBand.biquads()) all[n++] = b;
    return all;
}

namespace
{
// The per-sample wet chain for both channels at once,
// with the control values of this sample.
struct FrameControls
{
    Transformer::Constants constants = Transformer::Constants::make(); // with the tanh constants
    simd::F4 bandIn = simd::opaque (simd::splat (DrivenBand::bandIn));
    simd::F4 pre, post, trim, outputTrim;
    float trafo = 0.0f;
    simd::F4 trafoV;
    GritStage::Controls grit;
    DrivenBand::Gains low, hi;

    void setTrafo (float amount) noexcept
    {
        trafo = amount;
        trafoV = simd::splat (amount);
    }
};
} // namespace

template <bool resoPostDrive, BiquadArithmetic arithmetic>
struct WetStages::WetFrame
{
    // x has been cleaned of NaN and infinities already (by the caller of WetStages::process).
    static TOLVAR_ALWAYS_INLINE simd::F4 run (WetStages& stages, simd::F4 x, const FrameControls& k) noexcept
    {
        using namespace simd;
        x = x * k.pre;
        if (Transformer::isActive (k.trafo))
            x = Transformer::process (x, k.trafoV, k.constants);
        if (k.grit.isActive())
            x = x + stages.grit.process<arithmetic> (x, k.grit, k.constants.tanh);

        if constexpr (resoPostDrive)
            x = stages.lowResonance.process<arithmetic> (
                stages.lowDrive.process<arithmetic> (x, k.low, k.bandIn, k.constants.tanh), k.trim);
        else
            x = stages.lowDrive.process<arithmetic> (
                stages.lowResonance.process<arithmetic> (x, k.trim), k.low, k.bandIn, k.constants.tanh);

        x = stages.hiBand.process<arithmetic> (x, k.hi, k.bandIn, k.constants.tanh);
        return (x * k.post) * k.outputTrim;
    }
};

template <bool resoPostDrive, BiquadArithmetic arithmetic>
TOLVAR_ALWAYS_INLINE void WetStages::runWetChainImpl (float* const* channels, int numChannels, int numSamples) noexcept
{
    using namespace simd;
    using Frame = WetFrame<resoPostDrive, arithmetic>;
    auto& c = controls;
    const bool stereo = numChannels > 1;
    auto* left = channels[0];
    auto* right = stereo ? channels[1] : nullptr;

    PerSampleGain preGain (c.headroomPreDb), postGain (c.headroomPostDb), lowTrim (c.lowTrimDb);
    PerSampleGain lowDriveGain (c.lowDriveDb), lowCompensation (c.lowCompensationDb);
    PerSampleGain hiDriveGain (c.hiDriveDb), hiCompensation (c.hiCompensationDb);
    PerSample lowFrequency (c.lowFrequency), lowQ (c.lowResonanceQ), lowPeak (c.lowPeakDb), lowMix (c.lowMix);
    PerSample gritAmount (c.gritAmount), gritDrive (c.gritDriveScale), gritMix (c.gritMixScale),
        gritLimit (c.gritFreqLimit), gritHighRatio (c.gritHighPassRatio), gritLowRatio (c.gritLowPassRatio),
        gritBias (c.gritBias);
    PerSample hiFrequency (c.hiFrequency), hiQ (c.hiQ), hiMix (c.hiMix), trafo (c.trafoAmount);

    const bool filtersRamping = lowFrequency.ramping || lowDriveGain.db.ramping || lowQ.ramping || lowPeak.ramping
                             || hiFrequency.ramping || hiQ.ramping || gritLimit.ramping || gritHighRatio.ramping
                             || gritLowRatio.ramping;
    const bool gritRamping = gritAmount.ramping || gritDrive.ramping || gritMix.ramping || gritLimit.ramping
                          || lowFrequency.ramping || gritBias.ramping;
    const bool anyRamping = filtersRamping || gritRamping || preGain.db.ramping || postGain.db.ramping
                         || lowTrim.db.ramping || lowCompensation.db.ramping || lowMix.ramping
                         || hiDriveGain.db.ramping || hiCompensation.db.ramping || hiMix.ramping
                         || trafo.ramping;

    if (! filtersRamping)
        filterUpdater.update (currentFilterInputs(), bank);

    // In mono only channel 0 runs: channel 1's biquads hold their states.
    std::array<StereoBiquad::LaneState, 14> heldLane1;
    const auto biquads = allBiquads();
    if (! stereo)
        for (size_t b = 0; b < biquads.size(); ++b)
            heldLane1[b] = biquads[b]->lane1State();

    FrameControls k;
    k.outputTrim = splat (std::pow (10.0f, -0.0975f));
    k.pre = splat (preGain.gain);
    k.post = splat (postGain.gain);
    k.setTrafo (trafo.value);
    k.trim = splat (lowTrim.gain);
    k.grit = GritStage::computeControls (gritAmount.value, gritDrive.value, gritMix.value, gritLimit.value,
                                         lowFrequency.value, gritBias.value);
    k.low = { lowDriveGain.gain, lowCompensation.gain, lowMix.value };
    k.hi = { hiDriveGain.gain, hiCompensation.gain, hiMix.value };

    if (! anyRamping)
    {
        // Steady state: every control is constant over the block.
        if (stereo)
        {
            for (int i = 0; i < numSamples; ++i)
                store2 (Frame::run (*this, make (left[i], right[i]), k), left[i], right[i]);
        }
        else
        {
            for (int i = 0; i < numSamples; ++i)
                left[i] = lane0 (Frame::run (*this, make (left[i], 0.0f), k));
        }
    }
    else
    {
        for (int i = 0; i < numSamples; ++i)
        {
            k.pre = splat (preGain.next());
            k.post = splat (postGain.next());
            k.trim = splat (lowTrim.next());
            k.low = { lowDriveGain.next(), lowCompensation.next(), lowMix.next() };
            k.hi = { hiDriveGain.next(), hiCompensation.next(), hiMix.next() };
            const auto lowF = lowFrequency.next();
            lowQ.next();
            lowPeak.next();
            hiFrequency.next();
            hiQ.next();
            const auto b = gritAmount.next(), s = gritDrive.next(), m = gritMix.next(), limit = gritLimit.next();
            gritHighRatio.next();
            gritLowRatio.next();
            const auto bias = gritBias.next();
            k.setTrafo (trafo.next());

            if (filtersRamping && i % 16 == 0)
                filterUpdater.update (currentFilterInputs(), bank);

            if (gritRamping)
                k.grit = GritStage::computeControls (b, s, m, limit, lowF, bias);

            const auto y = Frame::run (*this, make (left[i], stereo ? right[i] : 0.0f), k);
            left[i] = lane0 (y);
            if (stereo)
                right[i] = lane1 (y);
        }
    }

    if (! stereo)
        for (size_t b = 0; b < biquads.size(); ++b)
            biquads[b]->restoreLane1 (heldLane1[b]);
}

bool WetStages::wetChainMayBePrecise() noexcept
{
    // While filters ramp a set may change precision mid-block; otherwise the sets are fixed for
    // the block and the plain float path runs when none is in double precision.
    auto& c = controls;
    for (auto* s : { &c.lowFrequency, &c.lowDriveDb, &c.lowResonanceQ, &c.lowPeakDb, &c.hiFrequency, &c.hiQ,
                     &c.gritFreqLimit, &c.gritHighPassRatio, &c.gritLowPassRatio })
        if (s->isSmoothing())
            return true;
    // The block-start update may redesign the sets: run it first (as the block would).
    filterUpdater.update (currentFilterInputs(), bank);
    for (auto* b : allBiquads())
        if (b->statePrecise || b->set->precise)
            return true;
    return false;
}

// The HQ route's chain with fused multiply-adds: the chain is a long series of multiplies each
// followed by an add, so fusing them shortens the path every sample waits on.
template <bool resoPostDrive>
TOLVAR_FUSED_TARGET void WetStages::runWetChainFused (float* const* channels, int numChannels, int numSamples) noexcept
{
    runWetChainImpl<resoPostDrive, BiquadArithmetic::doubleState> (channels, numChannels, numSamples);
}

template <bool resoPostDrive>
void WetStages::runWetChainWith (BiquadArithmetic arithmetic, float* const* channels, int numChannels, int numSamples) noexcept
{
    using A = BiquadArithmetic;
    switch (arithmetic)
    {
        case A::floatOnly: runWetChainImpl<resoPostDrive, A::floatOnly> (channels, numChannels, numSamples); break;
        case A::mayBePrecise: runWetChainImpl<resoPostDrive, A::mayBePrecise> (channels, numChannels, numSamples); break;
        case A::doubleState:
            if (simd::fusedArithmeticAvailable())
                runWetChainFused<resoPostDrive> (channels, numChannels, numSamples);
            else
                runWetChainImpl<resoPostDrive, A::doubleState> (channels, numChannels, numSamples);
            break;
    }
}

void WetStages::runWetChain (float* const* channels, int numChannels, int numSamples, bool resoPostDrive) noexcept
{
    using A = BiquadArithmetic;
    const auto arithmetic = oversampling > 1                    ? A::doubleState
                          : wetChainMayBePrecise()              ? A::mayBePrecise
                                                                : A::floatOnly;
    if (resoPostDrive)
        runWetChainWith<true> (arithmetic, channels, numChannels, numSamples);
    else
        runWetChainWith<false> (arithmetic, channels, numChannels, numSamples);
}

} // namespace tolvar
