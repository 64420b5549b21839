/*
 * Delays each channel by a smoothed, fractional number of samples and scales it by a smoothed
 * polarity gain, using one power-of-two ring per channel. process takes one of three routes: it
 * only advances the smoothers when gain is 1 and delay 0, runs a constant route in chunks when
 * neither is ramping, and otherwise reads per-sample values that are computed once per chunk and
 * shared by the channels. The rings are sized in the constructor, so prepare and reset never
 * allocate.
 */
#include "dsp/WetDelay.h"

#include "dsp/ControlTargets.h"

namespace tolvar
{
namespace
{
float clampedDelay (float d, int maxDelay) noexcept
{
    // A NaN or infinite delay reads as 0; others are clamped to 0..maxDelay.
    return std::isfinite (d) ? juce::jlimit (0.0f, (float) maxDelay, d) : 0.0f;
}

// One channel with a constant gain and delay, in the arithmetic of the ramping form: each piece is
// written into the ring first and read back after, so that no read waits on the write just before
// it. Returns the new write position.
int delaySteadily (float* data, int numSamples, float* buffer, int w, int mask, float gain, float delaySamples, int maxDelay) noexcept
{
    const auto d = clampedDelay (delaySamples, maxDelay);
    const auto whole = (int) std::floor (d);
    // For example, d = 3.25 gives whole 3 and fraction 0.25, so the output is three quarters of
    // the sample 3 back and a quarter of the sample 4 back.
    const auto fraction = d - (float) whole;
    constexpr int chunk = 64; // far below the ring's length beyond the longest delay

    for (int start = 0; start < numSamples; start += chunk)
    {
        const auto length = std::min (chunk, numSamples - start);
        auto* piece = data + start;
        for (int i = 0; i < length; ++i)
            buffer[(w + 1 + i) & mask] = piece[i];
        for (int i = 0; i < length; ++i)
        {
            // The same position the ramping loop's w would hold at this sample, so both routes
            // read the same ring cells.
            const auto at = w + 1 + i;
            const auto v1 = buffer[(at - whole) & mask];
            const auto v2 = buffer[(at - whole - 1) & mask];
            piece[i] = gain * (v1 + fraction * (v2 - v1));
        }
        // w ends on the last sample written, where the ramping loop's w would be.
        w = (w + length) & mask;
    }
    return w;
}
} // namespace

WetDelay::WetDelay()
{
    // Room for the longest delay + 8 samples and the sample just pushed, as the DelayLine has.
    const auto size = juce::nextPowerOfTwo (targets::largestDelaySamples + 8 + 1);
    // A power-of-two size lets & mask wrap every index, including the negative differences of the
    // reads.
    mask = size - 1;
    for (auto& b : buffers)
        b.assign ((size_t) size, 0.0f);
}

void WetDelay::prepare (double sampleRate, int) noexcept
{
    maxDelay = targets::maxDelaySamples (sampleRate);
    reset();
}

void WetDelay::reset() noexcept
{
    for (auto& b : buffers)
        std::fill (b.begin(), b.end(), 0.0f);
    writePositions[0] = writePositions[1] = 0;
}

bool WetDelay::isNeutral (const Smoother& polarity, const Smoother& delay) noexcept
{
    // Neutral needs gain 1 and delay 0 both now and at the target, with neither ramping, so the
    // signal passes untouched.
    constexpr auto tolerance = 1.0e-6f;
    return ! polarity.isSmoothing() && ! delay.isSmoothing()
        && std::abs (polarity.getCurrentValue() - 1.0f) <= tolerance
        && std::abs (polarity.getTargetValue() - 1.0f) <= tolerance
        && std::abs (delay.getCurrentValue()) <= tolerance
        && std::abs (delay.getTargetValue()) <= tolerance;
}

void WetDelay::process (float* const* channels, int numChannels, int numSamples, Smoother& polarity, Smoother& delay) noexcept
{
    if (isNeutral (polarity, delay))
    {
        // The smoothers still advance, so they stay in step with the audio.
        polarity.skip (numSamples);
        delay.skip (numSamples);
        return;
    }

    if (! polarity.isSmoothing() && ! delay.isSmoothing())
    {
        // Neither is ramping, so skip returns the same constant value that every sample would get.
        const auto gain = polarity.skip (numSamples), delaySamples = delay.skip (numSamples);
        for (int ch = 0; ch < numChannels; ++ch)
            writePositions[ch] = delaySteadily (channels[ch], numSamples, buffers[ch].data(), writePositions[ch], mask, gain,
                                                delaySamples, maxDelay);
        return;
    }

    // Both channels use these arrays, so each smoother advances once per sample whatever the
    // channel count.
    constexpr int chunk = 64;
    float gains[chunk];
    int whole[chunk];
    float fractions[chunk];

    for (int start = 0; start < numSamples; start += chunk)
    {
        const auto length = std::min (chunk, numSamples - start);
        for (int i = 0; i < length; ++i)
        {
            gains[i] = polarity.getNextValue();
            const auto d = clampedDelay (delay.getNextValue(), maxDelay);
            whole[i] = (int) std::floor (d);
            fractions[i] = d - (float) whole[i];
        }

        for (int ch = 0; ch < numChannels; ++ch)
        {
            auto* data = channels[ch] + start;
            auto* buffer = buffers[ch].data();
            auto w = writePositions[ch];
            for (int i = 0; i < length; ++i)
            {
                // The write comes before the reads, so a delay of 0 returns the sample just
                // written.
                w = (w + 1) & mask;
                buffer[w] = data[i];
                const auto v1 = buffer[(w - whole[i]) & mask];
                const auto v2 = buffer[(w - whole[i] - 1) & mask];
                data[i] = gains[i] * (v1 + fractions[i] * (v2 - v1));
            }
            writePositions[ch] = w;
        }
    }
}
} // namespace tolvar
