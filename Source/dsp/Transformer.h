#pragma once

#include <cmath>

namespace tolvar
{
// Soft tanh saturation with a +2.3 dB drive, crossfaded in by `amount` (0..1).
struct Transformer
{
    static inline const float drive = std::pow (10.0f, 0.115f);

    static float process (float x, float amount) noexcept
    {
        if (amount <= 1.0e-6f)
            return x;
        return x + amount * (std::tanh (drive * x) / drive - x);
    }
};
} // namespace tolvar
