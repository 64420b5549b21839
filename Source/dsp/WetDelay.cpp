#include "dsp/WetDelay.h"

#include "dsp/ControlTargets.h"

namespace tolvar
{
WetDelay::WetDelay()
{
    // Room for the longest delay + 8 samples and the sample just pushed, as the DelayLine has.
    const auto size = juce::nextPowerOfTwo (targets::largestDelaySamples + 8 + 1);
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
        polarity.skip (numSamples);
        delay.skip (numSamples);
        return;
    }

    constexpr int chunk = 64;
    float gains[chunk];
    int whole[chunk];
    float fractions[chunk];
    const auto limit = (float) maxDelay;

    for (int start = 0; start < numSamples; start += chunk)
    {
        const auto length = std::min (chunk, numSamples - start);
        for (int i = 0; i < length; ++i)
        {
            gains[i] = polarity.getNextValue();
            auto d = delay.getNextValue();
            d = std::isfinite (d) ? juce::jlimit (0.0f, limit, d) : 0.0f;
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
