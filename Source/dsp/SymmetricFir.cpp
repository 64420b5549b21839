#include "dsp/SymmetricFir.h"

#include <algorithm>
#include <cstring>

namespace tolvar
{
void FrameHistory::prepare (int historyFrames, int maxNewFrames)
{
    history = historyFrames;
    data.assign ((size_t) (2 * (historyFrames + maxNewFrames)), 0.0f);
}

void FrameHistory::reset() noexcept { std::fill (data.begin(), data.end(), 0.0f); }

void FrameHistory::endPiece (int numNew) noexcept
{
    std::memmove (data.data(), data.data() + 2 * numNew, sizeof (float) * (size_t) (2 * history));
}

void SymmetricFir::design (const std::vector<double>& impulse, double gain)
{
    numTaps = (int) impulse.size();
    odd = numTaps % 2 == 1;
    const auto numPairs = numTaps / 2;
    // Two coefficients per vector, and a multiple of four vectors for the four sums of apply().
    const auto numVectors = (numPairs + 7) / 8 * 4;
    pairs.assign ((size_t) numVectors, simd::zero());
    for (int j = 0; j < numVectors; ++j)
    {
        const auto at = [&] (int i) { return i < numPairs ? (float) (gain * impulse[(size_t) i]) : 0.0f; };
        pairs[(size_t) j] = simd::make4 (at (2 * j), at (2 * j), at (2 * j + 1), at (2 * j + 1));
    }
    centre = simd::splat (odd ? (float) (gain * impulse[(size_t) numPairs]) : 0.0f);
    fused = simd::fusedArithmeticAvailable();
}

TOLVAR_ALWAYS_INLINE simd::F4 SymmetricFir::sum (const float* newest) const noexcept
{
    using namespace simd;
    // Vector j pairs frames t - 2j and t - 2j - 1 (a load from frame t - 2j - 1, halves swapped)
    // with frames t - L + 1 + 2j and t - L + 2 + 2j. Padding vectors read frames inside the
    // window and multiply them by zero.
    const float* oldest = newest - 2 * (numTaps - 1);
    // Four sums, so that the adds do not wait on each other.
    auto s0 = zero(), s1 = zero(), s2 = zero(), s3 = zero();
    const auto* taps = pairs.data();
    const auto numVectors = (std::ptrdiff_t) pairs.size();
    for (std::ptrdiff_t j = 0; j < numVectors; j += 4)
    {
        const auto* a = newest - 4 * j - 2;
        const auto* b = oldest + 4 * j;
        s0 = s0 + taps[j] * (swapHalves (load4 (a)) + load4 (b));
        s1 = s1 + taps[j + 1] * (swapHalves (load4 (a - 4)) + load4 (b + 4));
        s2 = s2 + taps[j + 2] * (swapHalves (load4 (a - 8)) + load4 (b + 8));
        s3 = s3 + taps[j + 3] * (swapHalves (load4 (a - 12)) + load4 (b + 12));
    }
    auto total = addHalves ((s0 + s1) + (s2 + s3));
    if (odd)
        total = total + centre * loadFrame (newest - (numTaps - 1));
    return total;
}

simd::F4 SymmetricFir::sumFused (const float* newest) const noexcept { return sum (newest); }

simd::F4 SymmetricFir::apply (const float* newest) const noexcept { return fused ? sumFused (newest) : sum (newest); }
} // namespace tolvar
