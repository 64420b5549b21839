#include "dsp/Limiter.h"

#include "dsp/ControlTargets.h"

namespace tolvar
{
bool Limiter::releaseChanged (int mode, float sampleRate, float& coefficient) noexcept
{
    if (mode == lastMode && std::abs (sampleRate - lastSampleRate) <= 0.5f)
        return false;
    coefficient = targets::limiterReleaseCoefficient (mode, sampleRate);
    rememberRelease (mode, sampleRate);
    return true;
}

void Limiter::rememberRelease (int mode, float sampleRate) noexcept
{
    lastMode = mode;
    lastSampleRate = sampleRate;
}

void Limiter::process (float* const* channels, int numChannels, int numSamples, Smoother& amount, Smoother& release) noexcept
{
    if (amount.getCurrentValue() <= 0.0f && amount.getTargetValue() <= 0.0f)
    {
        reset();
        amount.skip (numSamples);
        release.skip (numSamples);
        return;
    }

    for (int i = 0; i < numSamples; ++i)
    {
        const auto e = amount.getNextValue();
        const auto f = release.getNextValue();

        for (int ch = 0; ch < numChannels; ++ch)
        {
            auto& g = gains[ch];
            const auto x = channels[ch][i];
            const auto magnitude = std::abs (x);
            const auto r = magnitude > threshold ? threshold / magnitude : 1.0f;
            g = r < g ? r : r * (1.0f - f) + f * g;
            const auto y = juce::jlimit (-ceiling, ceiling, x * g);
            channels[ch][i] = x + e * (y - x);
        }
    }
}
} // namespace tolvar
