#pragma once

#include "dsp/FastMath.h"
#include "dsp/FrameLoops.h"

#include <cmath>

namespace tolvar
{
// Soft tanh saturation with a +2.3 dB drive, crossfaded in by `amount` (0..1):
//   x + a * (tanh(k * x) / k - x),  k = 10^0.115
struct Transformer
{
    static inline const float drive = std::pow (10.0f, 0.115f);
    static inline const float inverseDrive = 1.0f / drive;
    static constexpr float activeThreshold = 1.0e-6f;

    static bool isActive (float amount) noexcept { return amount > activeThreshold; }

    // The per-block constants of the stage.
    struct Constants
    {
        simd::F4 drive, inverseDrive;
        fastmath::TanhConstants tanh;

        static Constants make() noexcept
        {
            return { simd::opaque (simd::splat (Transformer::drive)), simd::opaque (simd::splat (Transformer::inverseDrive)),
                     fastmath::TanhConstants::make() };
        }
    };

    // `amount` (the same in every lane) must be active: the chain skips the stage otherwise.
    static TOLVAR_ALWAYS_INLINE simd::F4 process (simd::F4 x, simd::F4 amount, const Constants& c) noexcept
    {
        return x + amount * (fastmath::tanhOver (c.drive * x, c.drive, c.inverseDrive, c.tanh) - x);
    }

    // process() over a block of interleaved frames in place, two frames at a time, for a stage
    // active in every frame; amount is frames::Constant or frames::PerFrame.
    template <typename Control>
    static TOLVAR_ALWAYS_INLINE void processFrames (float* signal, int numFrames, Control amount, const Constants& c) noexcept
    {
        for (int i = 0; i < numFrames; i += 2)
            simd::store4 (signal + 2 * i, process (simd::load4 (signal + 2 * i), amount.pair (i), c));
    }

    static simd::F4 process (simd::F4 x, float amount) noexcept
    {
        return process (x, simd::splat (amount), Constants::make());
    }
};
} // namespace tolvar
