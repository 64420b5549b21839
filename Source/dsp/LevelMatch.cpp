#include "dsp/LevelMatch.h"

#include "dsp/ControlTargets.h"

#include <algorithm>
#include <cstring>

namespace tolvar
{
void LevelMatch::prepare (int maxBlockSize)
{
    for (auto* buffers : { dry, mixed })
        for (int ch = 0; ch < 2; ++ch)
            buffers[ch].assign ((size_t) maxBlockSize, 0.0f);
    gains.assign ((size_t) maxBlockSize, 1.0f);
}

void LevelMatch::restart (double newSampleRate, const ChainInputs& inputs) noexcept
{
    sampleRate = newSampleRate;
    startFromRest (inputs);
    control.setEngaged (inputs.settings.match);
    active = inputs.settings.match;
    setTargets (inputs);
}

// The gain starts from unity with nothing measured; the guard fades in with the limiter's own
// ramp rather than switching on in the middle of a peak.
void LevelMatch::startFromRest (const ChainInputs& inputs) noexcept
{
    meter.restart (sampleRate);
    control.restart (meter.segmentLength() / sampleRate);
    segmentStartGain = segmentTarget = 1.0f;
    segmentStep = 0.0f;

    auto guardOff = inputs;
    guardOff.params.clipMode = 0.0f;
    guard.restart (sampleRate, guardOff);
}

void LevelMatch::setTargets (const ChainInputs& inputs) noexcept
{
    settingMix = juce::jlimit (0.0f, 1.0f, inputs.params.globalMix / 100.0f);
    bypassed = inputs.params.bypassOn > 0.5f;
    // The output is metered as if OUT stood where the preset put it: the match then keeps the
    // output louder than the input by the trim.
    const auto trimDb = std::isfinite (inputs.settings.matchTrimDb) ? juce::jlimit (-60.0f, 60.0f, inputs.settings.matchTrimDb) : 0.0f;
    if (trimDb != trimPowerDb)
    {
        trimPower = std::pow (10.0, -trimDb / 10.0);
        trimPowerDb = trimDb;
    }

    const bool engaged = inputs.settings.match;
    if (engaged && ! active)
        startFromRest (inputs);
    control.setEngaged (engaged);
    active = engaged || ! control.isIdle() || segmentStartGain != 1.0f || segmentTarget != 1.0f;

    if (active)
        guard.setTargets (inputs);
}

void LevelMatch::captureDry (const float* const* drySignal, int numChannels, int numSamples) noexcept
{
    if (! active)
        return;
    for (int ch = 0; ch < numChannels; ++ch)
        std::memcpy (dry[ch].data(), drySignal[ch], sizeof (float) * (size_t) numSamples);
}

void LevelMatch::processWet (float* const* wet, int numChannels, int numSamples) noexcept
{
    if (! active)
        return;

    meterAndPlanGains (outputBeforeGain (wet, numChannels, numSamples), numChannels, numSamples);
    for (int ch = 0; ch < numChannels; ++ch)
        juce::FloatVectorOperations::multiply (wet[ch], gains.data(), numSamples);
    guard.processWhereNeeded (wet, numChannels, numSamples);
}

// The output as the setting mixes it: the wet signal itself at 100 %, otherwise a copy mixed with
// the dry signal. The bypass is left out on purpose: while it is on, the gain keeps following the
// processed sound.
const float* const* LevelMatch::outputBeforeGain (const float* const* wet, int numChannels, int numSamples) noexcept
{
    if (settingMix >= 1.0f)
        return wet;

    for (int ch = 0; ch < numChannels; ++ch)
    {
        auto* out = mixed[ch].data();
        const auto* d = dry[ch].data();
        for (int i = 0; i < numSamples; ++i)
            out[i] = d[i] + settingMix * (wet[ch][i] - d[i]);
        mixedPointers[ch] = out;
    }
    return mixedPointers;
}

void LevelMatch::meterAndPlanGains (const float* const* outputSignal, int numChannels, int numSamples) noexcept
{
    const float* input[2] {};
    const float* output[2] {};
    for (int start = 0; start < numSamples;)
    {
        const auto length = std::min (numSamples - start, meter.samplesLeftInSegment());
        const auto position = meter.segmentLength() - meter.samplesLeftInSegment();
        for (int ch = 0; ch < numChannels; ++ch)
        {
            input[ch] = dry[ch].data() + start;
            output[ch] = outputSignal[ch] + start;
        }

        for (int i = 0; i < length; ++i)
            gains[(size_t) (start + i)] = segmentStartGain + segmentStep * (float) (position + i + 1);

        if (meter.process (input, output, numChannels, length))
        {
            // The segment's last sample has exactly the planned gain; plan the next segment.
            gains[(size_t) (start + length - 1)] = segmentTarget;
            segmentStartGain = segmentTarget;
            control.addSegment (trimmed (meter.reading()));
            segmentTarget = control.gainDb() == 0.0f ? 1.0f : juce::Decibels::decibelsToGain (control.gainDb(), -1000.0f);
            segmentStep = (segmentTarget - segmentStartGain) / (float) meter.segmentLength();
        }
        start += length;
    }
}

LoudnessReading LevelMatch::trimmed (LoudnessReading reading) const noexcept
{
    for (auto* pair : { &reading.segment, &reading.momentary, &reading.window })
        pair->b *= trimPower;
    return reading;
}

void LevelMatch::matchDryShare (float* const* output, int numChannels, int numSamples, float wetMix) noexcept
{
    if (! active || settingMix >= 1.0f)
        return;

    // How much of the setting's dry share is in the output: all of it unless a bypass is fading
    // the wet signal out, in which case the dry signal grows towards the untouched input.
    const auto notBypassed = settingMix > 0.0f ? juce::jlimit (0.0f, 1.0f, wetMix / settingMix) : (bypassed ? 0.0f : 1.0f);
    const auto share = (1.0f - settingMix) * notBypassed;
    if (share <= 0.0f)
        return;

    for (int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < numSamples; ++i)
            output[ch][i] += (gains[(size_t) i] - 1.0f) * share * dry[ch][(size_t) i];
}
} // namespace tolvar
