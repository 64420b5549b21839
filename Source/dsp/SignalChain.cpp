#include "dsp/SignalChain.h"

#include "dsp/ControlTargets.h"
#include "dsp/GainRamp.h"

namespace tolvar
{
namespace
{
void replaceNonFinite (float* const* channels, int numChannels, int numSamples) noexcept
{
    for (int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < numSamples; ++i)
            if (! std::isfinite (channels[ch][i]))
                channels[ch][i] = 0.0f;
}
} // namespace

SignalChain::SignalChain() = default;

void SignalChain::setTargets (const ChainInputs& inputs) noexcept
{
    if (targetParams.check (inputs.params))
        return;

    const auto& p = inputs.params;
    const auto sr = (float) sampleRate;
    auto& c = controls;

    c.inputGain.setTargetValue (targets::gainFactor (p.inputGain));
    c.wetPolarity.setTargetValue (targets::wetPolarity (p.wetPolarity));
    c.wetDelay.setTargetValue (targets::delaySamples (p.msDelayForPhase, sr, delay.maxDelaySamples()));
    c.wetMix.setTargetValue (targets::wetMix (p.bypassOn, p.globalMix));
}

void SignalChain::prepare (double newSampleRate, int expectedBlockSize, const ChainInputs& inputs)
{
    maxBlockSize = std::max (expectedBlockSize, minimumMaxBlockSize);

    // The only allocations: the buffers of the mixer, the two routes and the level match for
    // blocks of up to maxBlockSize samples.
    paths.prepare (maxBlockSize);
    match.prepare (maxBlockSize);
    mixer.setMixingRule (juce::dsp::DryWetMixingRule::linear);
    mixer.setWetLatency (0.0f);
    mixer.prepare ({ newSampleRate, (juce::uint32) maxBlockSize, 2 });
    touchMixerMemory();

    restart (newSampleRate, inputs);
}

// The mixer keeps the dry signal in a ring of maxBlockSize samples (rounded up to a power of two)
// whose memory the system hands out untouched: the audio thread's first lap through it would fault
// in a page every 1024 samples. Silence run through it once, here, touches every page; restart
// then resets the ring and the mixer's ramps, so nothing of it is heard.
void SignalChain::touchMixerMemory()
{
    constexpr int chunk = 4096;
    std::vector<float> silence (2 * chunk, 0.0f);
    float* const channels[] { silence.data(), silence.data() + chunk };
    for (int done = 0; done < juce::nextPowerOfTwo (maxBlockSize); done += chunk)
    {
        mixer.pushDrySamples (juce::dsp::AudioBlock<const float> (channels, 2, (size_t) chunk));
        mixer.mixWetSamples (juce::dsp::AudioBlock<float> (channels, 2, (size_t) chunk));
    }
}

void SignalChain::restart (double newSampleRate, const ChainInputs& inputs) noexcept
{
    if (! isPrepared())
        return;

    sampleRate = newSampleRate;
    paths.restart (sampleRate, inputs);

    // The delay range must be known before the delay smoother jumps to its target.
    delay.prepare (sampleRate, maxBlockSize);
    match.restart (sampleRate, inputs);

    auto& c = controls;
    for (auto* s : { &c.inputGain, &c.wetDelay, &c.wetMix })
        s->reset (sampleRate, (double) 0.023f);
    c.wetPolarity.reset (sampleRate, (double) 0.050f);
    targetParams.forget();
    setTargets (inputs);
    for (auto* s : { &c.inputGain, &c.wetPolarity, &c.wetDelay, &c.wetMix })
        s->setCurrentAndTargetValue (s->getTargetValue());

    // The mixer starts at the current wet proportion: no mix ramp runs right after a restart.
    // Prepared again at the size it already has, it takes the new rate without allocating.
    mixer.prepare ({ sampleRate, (juce::uint32) maxBlockSize, 2 });
    mixer.setWetMixProportion (juce::jlimit (0.0f, 1.0f, controls.wetMix.getCurrentValue()));
    mixer.reset();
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
    paths.setTargets (inputs);
    match.setTargets (inputs);

    const auto inputStart = controls.inputGain.getCurrentValue();
    const auto inputEnd = controls.inputGain.skip (numSamples);

    // The dry path is the host's signal before the input gain; samples that are not finite
    // would survive the mix even at 100 % wet, so they become silence here as in the wet path.
    replaceNonFinite (channels, numChannels, numSamples);
    const auto* dry = paths.alignDry (channels, numChannels, numSamples);
    mixer.pushDrySamples (juce::dsp::AudioBlock<const float> (dry, (size_t) numChannels, (size_t) numSamples));
    match.captureDry (dry, numChannels, numSamples);

    applyGainRamp (channels, numChannels, numSamples, inputStart, inputEnd);
    // A non-finite sample becomes 0 at the entry of the wet chain
    // (after the input gain, which can overflow a huge finite sample). Done here for the block,
    // off the per-sample dependency chain.
    replaceNonFinite (channels, numChannels, numSamples);
    paths.process (channels, numChannels, numSamples, inputs.settings.bassResoPostDrive);

    if (inputs.settings.v3Enabled)
        drift.process (channels, numChannels, numSamples);

    delay.process (channels, numChannels, numSamples, controls.wetPolarity, controls.wetDelay);
    match.processWet (channels, numChannels, numSamples);
    mixWithDry (channels, numChannels, numSamples);
    match.matchDryShare (channels, numChannels, numSamples, controls.wetMix.getCurrentValue());

    for (int ch = 0; ch < numChannels; ++ch)
    {
        const auto range = juce::FloatVectorOperations::findMinAndMax (channels[ch], numSamples);
        meters.publish (ch, std::max (std::abs (range.getStart()), std::abs (range.getEnd())));
    }
    meters.matchGainDb.store (match.gainDb());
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
