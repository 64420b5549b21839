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

    // Four frames a vector from each end: the padding taps (at most three) read frames inside the
    // window as long as it holds at least two pairs.
    numQuads = numPairs >= 2 ? (numPairs + 3) / 4 : 0;
    quads.assign ((size_t) (8 * numQuads), 0.0f);
    for (int i = 0; i < numPairs && numQuads > 0; ++i)
        quads[(size_t) (2 * i)] = quads[(size_t) (2 * i + 1)] = (float) (gain * impulse[(size_t) i]);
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

#if TOLVAR_WIDE_REGISTERS
// Frames t - 4q ... t - 4q - 3 (loaded from frame t - 4q - 3 up, the four frames reversed) added
// to frames t - L + 1 + 4q ... t - L + 4 + 4q: the four pairs that share the coefficients of quad q.
TOLVAR_FUSED_TARGET static inline __m256 pairedFrames (const float* newest, const float* oldest, int q) noexcept
{
    const auto recent = _mm256_loadu_ps (newest - 8 * q - 6);
    const auto reversed = _mm256_castpd_ps (_mm256_permute4x64_pd (_mm256_castps_pd (recent), 0x1b));
    return _mm256_add_ps (reversed, _mm256_loadu_ps (oldest + 8 * q));
}
#endif

// Four frames to a register of eight lanes: half the multiply-adds of sum(), fused.
TOLVAR_FUSED_TARGET TOLVAR_ALWAYS_INLINE simd::F4 SymmetricFir::sumWide (const float* newest) const noexcept
{
#if TOLVAR_WIDE_REGISTERS
    if (numQuads == 0)
        return sum (newest);

    const float* oldest = newest - 2 * (numTaps - 1);
    const auto* taps = quads.data();
    auto s0 = _mm256_setzero_ps(), s1 = s0, s2 = s0, s3 = s0;
    int q = 0;
    for (; q + 4 <= numQuads; q += 4)
    {
        s0 = _mm256_fmadd_ps (_mm256_loadu_ps (taps + 8 * q), pairedFrames (newest, oldest, q), s0);
        s1 = _mm256_fmadd_ps (_mm256_loadu_ps (taps + 8 * q + 8), pairedFrames (newest, oldest, q + 1), s1);
        s2 = _mm256_fmadd_ps (_mm256_loadu_ps (taps + 8 * q + 16), pairedFrames (newest, oldest, q + 2), s2);
        s3 = _mm256_fmadd_ps (_mm256_loadu_ps (taps + 8 * q + 24), pairedFrames (newest, oldest, q + 3), s3);
    }
    for (; q < numQuads; ++q)
        s0 = _mm256_fmadd_ps (_mm256_loadu_ps (taps + 8 * q), pairedFrames (newest, oldest, q), s0);
    const auto wide = _mm256_add_ps (_mm256_add_ps (s0, s1), _mm256_add_ps (s2, s3));
    auto total = simd::addHalves ({ _mm_add_ps (_mm256_castps256_ps128 (wide), _mm256_extractf128_ps (wide, 1)) });
    if (odd)
        total = total + centre * simd::loadFrame (newest - (numTaps - 1));
    return total;
#else
    return sum (newest);
#endif
}

simd::F4 SymmetricFir::apply (const float* newest) const noexcept { return fused ? sumFused (newest) : sum (newest); }

TOLVAR_FUSED_TARGET simd::F4 SymmetricFir::sumFused (const float* newest) const noexcept { return sumWide (newest); }

// One call for a whole piece: the loop runs inside the fused code, without a call and a switch of
// register width per output.
void SymmetricFir::applyManyFused (const float* newest, int count, int inputStep, float* out, int outputStep) const noexcept
{
    for (int j = 0; j < count; ++j)
        simd::storeFrame (out + 2 * outputStep * j, sumWide (newest + 2 * inputStep * j));
}

void SymmetricFir::applyMany (const float* newest, int count, int inputStep, float* out, int outputStep) const noexcept
{
    if (fused)
        return applyManyFused (newest, count, inputStep, out, outputStep);
    for (int j = 0; j < count; ++j)
        simd::storeFrame (out + 2 * outputStep * j, sum (newest + 2 * inputStep * j));
}
} // namespace tolvar
