#include "dsp/SignalChain.h"

#include "dsp/ControlTargets.h"
#include "dsp/Transformer.h"

#include <array>

namespace tolvar
{
namespace
{
using Smoothed = juce::SmoothedValue<float>;

// A smoothed value read once per sample: it advances only while it ramps, so a steady value
// costs nothing per sample.
struct PerSample
{
    explicit PerSample (Smoothed& s) noexcept : smoother (s), ramping (s.isSmoothing()), value (s.getCurrentValue()) {}

    float next() noexcept
    {
        if (ramping)
            value = smoother.getNextValue();
        return value;
    }

    Smoothed& smoother;
    const bool ramping;
    float value;
};

// A dB value read per sample and used as a gain factor: converted per sample only while it ramps.
struct PerSampleGain
{
    explicit PerSampleGain (Smoothed& s) noexcept : db (s), gain (targets::gainFactor (db.value)) {}

    float next() noexcept
    {
        if (db.ramping)
            gain = targets::gainFactor (db.next());
        return gain;
    }

    PerSample db;
    float gain;
};

// Multiplies by a gain that moves linearly from start to end over the block, as JUCE's
// AudioBuffer::applyGainRamp does it.
void applyGainRamp (float* const* channels, int numChannels, int numSamples, float start, float end) noexcept
{
    juce::AudioBuffer<float> view (channels, numChannels, numSamples);
    for (int ch = 0; ch < numChannels; ++ch)
        view.applyGainRamp (ch, 0, numSamples, start, end);
}

void replaceNonFinite (float* const* channels, int numChannels, int numSamples) noexcept
{
    for (int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < numSamples; ++i)
            if (! std::isfinite (channels[ch][i]))
                channels[ch][i] = 0.0f;
}
} // namespace

SignalChain::SignalChain()
{
    lowDrive.bind (bank, bank.lowBandPass);
    hiBand.bind (bank, bank.hiBandPass);
    lowResonance.bind (bank);
    grit.bind (bank);
}

void SignalChain::setTargets (const ChainInputs& inputs) noexcept
{
    const auto& p = inputs.params;
    const auto& g = inputs.settings.grit;
    const auto sr = (float) sampleRate;
    auto& c = controls;

    c.inputGain.setTargetValue (targets::gainFactor (p.inputGain));
    c.outputGain.setTargetValue (targets::gainFactor (p.outputGain));
    c.headroomPreDb.setTargetValue (targets::headroomPreDb (p.headroom));
    c.headroomPostDb.setTargetValue (targets::headroomPostDb (p.headroom));

    c.lowFrequency.setTargetValue (targets::lowFrequency (p.bassFrequency));
    c.lowResonanceQ.setTargetValue (targets::lowResonanceQ (p.bassAmplitude));
    c.lowPeakDb.setTargetValue (targets::lowPeakDb (p.bassAmplitude));
    c.lowTrimDb.setTargetValue (targets::lowTrimDb (p.bassAmplitude));
    c.lowDriveDb.setTargetValue (targets::lowDriveDb (p.bassDrive));
    c.lowCompensationDb.setTargetValue (targets::lowCompensationDb (p.bassDrive));
    c.lowMix.setTargetValue (juce::jlimit (0.0f, 1.0f, p.bassDriveAmount));

    c.gritAmount.setTargetValue (juce::jlimit (0.0f, 1.0f, p.tol / 100.0f));
    c.gritDriveScale.setTargetValue (juce::jlimit (0.0f, 4.0f, g.drive / 100.0f));
    c.gritMixScale.setTargetValue (juce::jlimit (0.0f, 4.0f, g.mix / 100.0f));
    c.gritFreqLimit.setTargetValue (juce::jlimit (10.0f, 500.0f, g.freqLimit));
    c.gritHighPassRatio.setTargetValue (juce::jlimit (0.5f, 2.0f, g.highPassRatio));
    c.gritLowPassRatio.setTargetValue (juce::jlimit (3.0f, 10.0f, g.lowPassRatio));
    c.gritBias.setTargetValue (juce::jlimit (0.0f, 0.5f, g.bias));

    c.hiFrequency.setTargetValue (targets::hiFrequency (p.mainDriveFrequency, sr));
    c.hiQ.setTargetValue (targets::hiQ (p.mainDriveQ));
    c.hiDriveDb.setTargetValue (targets::hiDriveDb (p.mainDriveSaturation));
    c.hiCompensationDb.setTargetValue (targets::hiCompensationDb (p.mainDriveSaturation));
    c.hiMix.setTargetValue (juce::jlimit (0.0f, 1.0f, p.mainDriveAmount));

    c.trafoAmount.setTargetValue (p.trafoOn > 0.5f ? 1.0f : 0.0f);
    c.wetPolarity.setTargetValue (targets::wetPolarity (p.wetPolarity));
    c.wetDelay.setTargetValue (targets::delaySamples (p.msDelayForPhase, sr, delay.maxDelaySamples()));
    c.wetMix.setTargetValue (targets::wetMix (p.bypassOn, p.globalMix));
    c.limiterAmount.setTargetValue (targets::limiterAmount (p.clipMode));

    float release = 0.0f;
    if (limiter.releaseChanged (targets::limiterModeIndex (p.clipMode), sr, release))
        c.limiterRelease.setTargetValue (release);
}

void SignalChain::setRampLengths() noexcept
{
    auto& c = controls;
    for (auto* s : { &c.inputGain, &c.outputGain, &c.headroomPreDb, &c.headroomPostDb, &c.lowFrequency,
                     &c.lowResonanceQ, &c.lowPeakDb, &c.lowTrimDb, &c.lowDriveDb, &c.lowCompensationDb, &c.lowMix,
                     &c.gritAmount, &c.hiFrequency, &c.hiQ, &c.hiDriveDb, &c.hiCompensationDb, &c.hiMix,
                     &c.wetDelay, &c.wetMix, &c.limiterAmount, &c.limiterRelease })
        s->reset (sampleRate, (double) 0.023f);

    for (auto* s : { &c.gritDriveScale, &c.gritMixScale, &c.gritFreqLimit, &c.gritHighPassRatio,
                     &c.gritLowPassRatio, &c.gritBias })
        s->reset (sampleRate, (double) 0.020f);

    c.trafoAmount.reset (sampleRate, (double) 0.010f);
    c.wetPolarity.reset (sampleRate, (double) 0.050f);
}

void SignalChain::jumpToTargets() noexcept
{
    auto& c = controls;
    for (auto* s : { &c.inputGain, &c.outputGain, &c.headroomPreDb, &c.headroomPostDb, &c.lowFrequency,
                     &c.lowResonanceQ, &c.lowPeakDb, &c.lowTrimDb, &c.lowDriveDb, &c.lowCompensationDb, &c.lowMix,
                     &c.gritAmount, &c.gritDriveScale, &c.gritMixScale, &c.gritFreqLimit, &c.gritHighPassRatio,
                     &c.gritLowPassRatio, &c.gritBias, &c.hiFrequency, &c.hiQ, &c.hiDriveDb, &c.hiCompensationDb,
                     &c.hiMix, &c.trafoAmount, &c.wetPolarity, &c.wetDelay, &c.wetMix, &c.limiterAmount,
                     &c.limiterRelease })
        s->setCurrentAndTargetValue (s->getTargetValue());
}

void SignalChain::prepare (double newSampleRate, int expectedBlockSize, const ChainInputs& inputs)
{
    sampleRate = newSampleRate;
    maxBlockSize = std::max (expectedBlockSize, minimumMaxBlockSize);

    grit.reset();
    lowDrive.reset();
    hiBand.reset();
    lowResonance.reset();

    bank.designStatic (sampleRate);
    limiter.reset();

    // The delay range must be known before the delay smoother jumps to its target.
    delay.prepare (sampleRate, maxBlockSize);

    const auto mode = targets::limiterModeIndex (inputs.params.clipMode);
    limiter.rememberRelease (mode, (float) sampleRate);
    controls.limiterRelease.setCurrentAndTargetValue (targets::limiterReleaseCoefficient (mode, (float) sampleRate));

    setRampLengths();
    setTargets (inputs);
    jumpToTargets();

    // The mixer starts at the current wet proportion: no mix ramp runs right after prepare.
    mixer.setMixingRule (juce::dsp::DryWetMixingRule::linear);
    mixer.setWetLatency (0.0f);
    mixer.prepare ({ sampleRate, (juce::uint32) maxBlockSize, 2 });
    mixer.setWetMixProportion (juce::jlimit (0.0f, 1.0f, controls.wetMix.getCurrentValue()));
    mixer.reset();

    filterUpdater.invalidate();
    filterUpdater.update (currentFilterInputs(), bank);
}

FilterInputs SignalChain::currentFilterInputs() const noexcept
{
    const auto& c = controls;
    FilterInputs in;
    in.sampleRate = (float) sampleRate;
    in.lowFrequency = c.lowFrequency.getCurrentValue();
    in.lowDriveDb = c.lowDriveDb.getCurrentValue();
    in.lowResonanceQ = c.lowResonanceQ.getCurrentValue();
    in.lowPeakDb = c.lowPeakDb.getCurrentValue();
    in.hiFrequency = c.hiFrequency.getCurrentValue();
    in.hiQ = c.hiQ.getCurrentValue();
    in.gritFreqLimit = c.gritFreqLimit.getCurrentValue();
    in.gritHighPassRatio = c.gritHighPassRatio.getCurrentValue();
    in.gritLowPassRatio = c.gritLowPassRatio.getCurrentValue();
    return in;
}

void SignalChain::process (float* const* channels, int numChannels, int numSamples, const ChainInputs& inputs, MeterLevels& meters) noexcept
{
    juce::ScopedNoDenormals noDenormals;

    if (maxBlockSize < 1 || numSamples < 1 || numChannels < 1)
        return;

    const auto wetChannels = std::min (numChannels, 2);
    for (int ch = wetChannels; ch < numChannels; ++ch)
        juce::FloatVectorOperations::clear (channels[ch], numSamples);

    for (int start = 0; start < numSamples; start += maxBlockSize)
    {
        float* piece[2] { channels[0] + start, wetChannels > 1 ? channels[1] + start : nullptr };
        processPiece (piece, wetChannels, std::min (maxBlockSize, numSamples - start), inputs, meters);
    }
}

void SignalChain::processPiece (float* const* channels, int numChannels, int numSamples, const ChainInputs& inputs, MeterLevels& meters) noexcept
{
    setTargets (inputs);

    const auto inputStart = controls.inputGain.getCurrentValue();
    const auto inputEnd = controls.inputGain.skip (numSamples);

    // The dry path is the host's signal before the input gain; samples that are not finite
    // would survive the mix even at 100 % wet, so they become silence here as in the wet path.
    replaceNonFinite (channels, numChannels, numSamples);
    mixer.pushDrySamples (juce::dsp::AudioBlock<const float> (channels, (size_t) numChannels, (size_t) numSamples));

    applyGainRamp (channels, numChannels, numSamples, inputStart, inputEnd);
    // Part 2.1, wet chain step 1: a non-finite sample becomes 0 at the entry of the wet chain
    // (after the input gain, which can overflow a huge finite sample). Done here for the block,
    // off the per-sample dependency chain.
    replaceNonFinite (channels, numChannels, numSamples);
    runWetChain (channels, numChannels, numSamples, inputs.settings.bassResoPostDrive);

    const auto outputStart = controls.outputGain.getCurrentValue();
    const auto outputEnd = controls.outputGain.skip (numSamples);
    applyGainRamp (channels, numChannels, numSamples, outputStart, outputEnd);

    limiter.process (channels, numChannels, numSamples, controls.limiterAmount, controls.limiterRelease);

    if (inputs.settings.v3Enabled)
        drift.process (channels, numChannels, numSamples);

    delay.process (channels, numChannels, numSamples, controls.wetPolarity, controls.wetDelay);
    mixWithDry (channels, numChannels, numSamples);

    for (int ch = 0; ch < numChannels; ++ch)
    {
        const auto range = juce::FloatVectorOperations::findMinAndMax (channels[ch], numSamples);
        meters.publish (ch, std::max (std::abs (range.getStart()), std::abs (range.getEnd())));
    }
    meters.updateCount.fetch_add (1);
}

std::array<StereoBiquad*, 14> SignalChain::allBiquads() noexcept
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
// The per-sample wet chain for both channels at once (Part 2.1, "Wet chain for one sample"),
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

template <bool resoPostDrive, bool mayBePrecise>
struct SignalChain::WetFrame
{
    // x has been cleaned of NaN and infinities already (SignalChain::processPiece).
    static TOLVAR_ALWAYS_INLINE simd::F4 run (SignalChain& chain, simd::F4 x, const FrameControls& k) noexcept
    {
        using namespace simd;
        x = x * k.pre;
        if (Transformer::isActive (k.trafo))
            x = Transformer::process (x, k.trafoV, k.constants);
        if (k.grit.isActive())
            x = x + chain.grit.process<mayBePrecise> (x, k.grit, k.constants.tanh);

        if constexpr (resoPostDrive)
            x = chain.lowResonance.process<mayBePrecise> (
                chain.lowDrive.process<mayBePrecise> (x, k.low, k.bandIn, k.constants.tanh), k.trim);
        else
            x = chain.lowDrive.process<mayBePrecise> (
                chain.lowResonance.process<mayBePrecise> (x, k.trim), k.low, k.bandIn, k.constants.tanh);

        x = chain.hiBand.process<mayBePrecise> (x, k.hi, k.bandIn, k.constants.tanh);
        return (x * k.post) * k.outputTrim;
    }
};

template <bool resoPostDrive, bool mayBePrecise>
void SignalChain::runWetChainImpl (float* const* channels, int numChannels, int numSamples) noexcept
{
    using namespace simd;
    using Frame = WetFrame<resoPostDrive, mayBePrecise>;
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

bool SignalChain::wetChainMayBePrecise() noexcept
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

void SignalChain::runWetChain (float* const* channels, int numChannels, int numSamples, bool resoPostDrive) noexcept
{
    const bool precise = wetChainMayBePrecise();
    if (resoPostDrive)
    {
        if (precise)
            runWetChainImpl<true, true> (channels, numChannels, numSamples);
        else
            runWetChainImpl<true, false> (channels, numChannels, numSamples);
    }
    else
    {
        if (precise)
            runWetChainImpl<false, true> (channels, numChannels, numSamples);
        else
            runWetChainImpl<false, false> (channels, numChannels, numSamples);
    }
}

void SignalChain::mixWithDry (float* const* channels, int numChannels, int numSamples) noexcept
{
    constexpr int chunk = 64;
    for (int start = 0; start < numSamples; start += chunk)
    {
        const auto length = std::min (chunk, numSamples - start);
        const auto m0 = controls.wetMix.getCurrentValue();
        const auto m1 = controls.wetMix.skip (length);
        mixer.setWetMixProportion (juce::jlimit (0.0f, 1.0f, 0.5f * (m0 + m1)));
        mixer.mixWetSamples (juce::dsp::AudioBlock<float> (channels, (size_t) numChannels, (size_t) start, (size_t) length));
    }
}
} // namespace tolvar
