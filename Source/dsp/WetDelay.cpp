#include "dsp/WetDelay.h"

#include "dsp/ControlTargets.h"

namespace tolvar
{
void WetDelay::prepare (double sampleRate, int maxBlockSize)
{
    maxDelay = targets::maxDelaySamples (sampleRate);
    line.setMaximumDelayInSamples (maxDelay + 8);
    line.prepare ({ sampleRate, (juce::uint32) maxBlockSize, 2 });
    line.reset();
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

    for (int i = 0; i < numSamples; ++i)
    {
        const auto p = polarity.getNextValue();
        auto d = delay.getNextValue();
        d = std::isfinite (d) ? juce::jlimit (0.0f, (float) maxDelay, d) : 0.0f;

        for (int ch = 0; ch < numChannels; ++ch)
        {
            line.pushSample (ch, channels[ch][i]);
            channels[ch][i] = p * line.popSample (ch, d);
        }
    }
}
} // namespace tolvar
