#include "dsp/SignalChain.h"

#include "dsp/ControlTargets.h"

namespace tolvar
{
namespace
{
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
    maxBlockSize = std::max (expectedBlockSize, minimumMaxBlockSize);

    // The only allocation: the mixer's dry buffer for blocks of up to maxBlockSize samples.
    mixer.setMixingRule (juce::dsp::DryWetMixingRule::linear);
    mixer.setWetLatency (0.0f);
    mixer.prepare ({ newSampleRate, (juce::uint32) maxBlockSize, 2 });

    restart (newSampleRate, inputs);
}

void SignalChain::restart (double newSampleRate, const ChainInputs& inputs) noexcept
{
    if (! isPrepared())
        return;

    sampleRate = newSampleRate;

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

    // The mixer starts at the current wet proportion: no mix ramp runs right after a restart.
    // Prepared again at the size it already has, it takes the new rate without allocating.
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
    // A non-finite sample becomes 0 at the entry of the wet chain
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
