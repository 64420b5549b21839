#pragma once

#include "dsp/FastMath.h"

#include <cmath>

namespace tolvar
{
// Soft tanh saturation with a +2.3 dB drive, crossfaded in by `amount` (0..1) (Part 2.4):
//   x + a * (tanh(k * x) / k - x),  k = 10^0.115
struct Transformer
{
    static inline const float drive = std::pow (10.0f, 0.115f);
    static constexpr float activeThreshold = 1.0e-6f;

    static bool isActive (float amount) noexcept { return amount > activeThreshold; }

    // `amount` must be active (the chain skips the stage otherwise).
    static simd::F4 process (simd::F4 x, float amount) noexcept
    {
        using namespace simd;
        return x + splat (amount) * (fastmath::tanh (splat (drive) * x) / splat (drive) - x);
    }
};
} // namespace tolvar
