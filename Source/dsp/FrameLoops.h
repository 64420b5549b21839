#pragma once

#include "dsp/Simd.h"

// Blocks of two-channel frames stored interleaved (L, R) and their control values, for the
// stages' block forms. A stage that runs over the whole block before the next one starts keeps its
// filter states in registers, and its steps that do not feed back (the saturators, the gains) run
// two frames at a time in the four lanes of a register.
namespace tolvar::frames
{
// A control value the same for every frame of a block, in every lane.
struct Constant
{
    simd::F4 value;

    TOLVAR_ALWAYS_INLINE simd::F4 frame (int) const noexcept { return value; }
    TOLVAR_ALWAYS_INLINE simd::F4 pair (int) const noexcept { return value; }
};

// A control value per frame, stored as the frames are (each value twice, for both channels).
struct PerFrame
{
    const float* values;

    TOLVAR_ALWAYS_INLINE simd::F4 frame (int i) const noexcept { return simd::loadFrame (values + 2 * i); }
    TOLVAR_ALWAYS_INLINE simd::F4 pair (int i) const noexcept { return simd::load4 (values + 2 * i); }
};

// A block of interleaved frames and its scratch band, on the stack, with room for the frame after
// an odd block's end.
struct Block
{
    static constexpr int maxFrames = 64;
    alignas (16) float signal[2 * maxFrames + 2];
    alignas (16) float band[2 * maxFrames + 2];

    // Clears the frame after numFrames in both, so that the pair loops read defined values.
    void clearPadding (int numFrames) noexcept
    {
        signal[2 * numFrames] = signal[2 * numFrames + 1] = 0.0f;
        band[2 * numFrames] = band[2 * numFrames + 1] = 0.0f;
    }
};
} // namespace tolvar::frames
