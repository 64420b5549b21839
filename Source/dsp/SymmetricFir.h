#pragma once

#include "dsp/Simd.h"

#include <vector>

namespace tolvar
{
// Two-channel frames stored interleaved (L, R), with the last frames of the previous piece kept in
// front of the new ones, so that every filter window lies in one run of memory.
class FrameHistory
{
public:
    // Allocates.
    void prepare (int historyFrames, int maxNewFrames);
    void reset() noexcept;

    // Frame i of the current piece; i < 0 reaches back into the previous ones, down to -historyFrames.
    float* frame (int i) noexcept { return data.data() + 2 * (history + i); }

    // Keeps the last historyFrames frames of a piece of numNew frames for the next piece.
    void endPiece (int numNew) noexcept;

private:
    std::vector<float> data;
    int history = 0;
};

// A linear-phase FIR filter on two-channel frames. Its coefficients are symmetric, so the two
// frames that share one are added before the multiply, and two coefficients fill one vector:
// a quarter of the multiplies of the plain form, with both channels at once.
class SymmetricFir
{
public:
    // impulse: symmetric, of any length; scaled by gain. Allocates.
    void design (const std::vector<double>& impulse, double gain);

    int length() const noexcept { return numTaps; }

    // sum over i of h[i] x[t - i], for the frames of a FrameHistory with `newest` at frame t;
    // the result in lanes 0 and 1.
    simd::F4 apply (const float* newest) const noexcept;

    // apply() for `count` outputs in one pass: output j, for the frame inputStep * j frames after
    // `newest`, goes to the frame outputStep * j frames after `out`.
    void applyMany (const float* newest, int count, int inputStep, float* out, int outputStep) const noexcept;

private:
    simd::F4 sum (const float* newest) const noexcept;
    TOLVAR_FUSED_TARGET simd::F4 sumWide (const float* newest) const noexcept;
    TOLVAR_FUSED_TARGET simd::F4 sumFused (const float* newest) const noexcept;
    TOLVAR_FUSED_TARGET void applyManyFused (const float* newest, int count, int inputStep, float* out, int outputStep) const noexcept;

    std::vector<simd::F4> pairs; // (h[2j], h[2j], h[2j+1], h[2j+1]) for the first half, padded with zeros
    // The first half four coefficients to a vector, each twice, (h[4q], h[4q], ..., h[4q+3],
    // h[4q+3]), padded with zeros to whole vectors, for sumWide's registers of four frames.
    std::vector<float> quads;
    int numQuads = 0;
    simd::F4 centre = simd::zero();
    int numTaps = 0;
    bool odd = false;
    bool fused = false; // sumFused may run here
};
} // namespace tolvar
