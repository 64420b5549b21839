/*
 * Applies a per-sample peak limiter to one or two channels, with left and right in lanes 0 and 1
 * of a register. Above the threshold the attenuation attacks instantly and releases through a
 * one-pole blend driven by the release smoother. Each result is clipped to ±ceiling and then mixed
 * with the input by the amount smoother. Attenuation persists per channel between blocks.
 */
#include "dsp/Limiter.h"

#include "dsp/ControlTargets.h"
#include "dsp/Simd.h"

namespace tolvar
{
bool Limiter::releaseChanged (int mode, float sampleRate, float& coefficient) noexcept
{
    // The coefficient is written only when the mode changes or the rate moves by more than half a
    // hertz.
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
    using namespace simd;

    if (amount.getCurrentValue() <= 0.0f && amount.getTargetValue() <= 0.0f)
    {
        // Fully off: the states are cleared and both smoothers are advanced by the block, so they
        // stay in step with time.
        reset();
        amount.skip (numSamples);
        release.skip (numSamples);
        return;
    }

    const bool stereo = numChannels > 1;
    auto* left = channels[0];
    auto* right = stereo ? channels[1] : nullptr;
    // Mono leaves lane 1 at zero, so the right channel's held attenuation is restored afterwards.
    const auto heldRight = attenuation[1];

    const auto theta = splat (threshold), one = splat (1.0f);
    const auto low = splat (-ceiling), high = splat (ceiling);
    auto a = make (attenuation[0], attenuation[1]);

    // The smoothers step in local copies, which stay in registers (the samples could otherwise
    // alias their members).
    auto localAmount = amount;
    auto localRelease = release;
    for (int i = 0; i < numSamples; ++i)
    {
        const auto e = localAmount.getNextValue();
        const auto f = localRelease.getNextValue();

        const auto x = make (left[i], stereo ? right[i] : 0.0f);
        const auto magnitude = abs (x);
        const auto over = lessThan (theta, magnitude);
        // select discards theta / magnitude where magnitude is zero. For example, threshold 0.5
        // and |x| = 0.8 give r = 0.625, attenuation 0.375 and y = 0.5.
        const auto r = select (over, theta / magnitude, one);
        const auto target = one - r; // 1 - r
        // f weights the previous attenuation: f near 1 releases slowly, 0 releases at once.
        const auto released = target * splat (1.0f - f) + splat (f) * a;
        a = select (lessThan (a, target), target, released); // r < g: instant attack
        const auto y = min (max (x * (one - a), low), high);
        // e = 0 passes x unchanged; e = 1 gives the limited y.
        const auto out = x + splat (e) * (y - x);

        left[i] = lane0 (out);
        if (stereo)
            right[i] = lane1 (out);
    }

    amount = localAmount;
    release = localRelease;
    attenuation[0] = lane0 (a);
    attenuation[1] = stereo ? lane1 (a) : heldRight;
}
} // namespace tolvar
