#pragma once

#include "dsp/Simd.h"

// Fast transcendental functions for the per-sample wet chain, two channels at a time.
namespace tolvar::fastmath
{
namespace detail
{
// Constants kept as 16-byte values in memory, so that they are used as memory operands
// instead of being rebuilt from a scalar in every sample.
struct alignas (16) Splat
{
    float v[4];
    TOLVAR_ALWAYS_INLINE simd::F4 get() const noexcept
    {
#if TOLVAR_SIMD_SSE2
        return { _mm_load_ps (v) };
#else
        return { { v[0], v[1], v[2], v[3] } };
#endif
    }
};

constexpr Splat splat (float x) noexcept { return { { x, x, x, x } }; }

inline constexpr Splat p0 = splat (4.89352455891786e-03f), p1 = splat (6.37261928875436e-04f),
                       p2 = splat (1.48572235717979e-05f), p3 = splat (5.12229709037114e-08f),
                       p4 = splat (-8.60467152213735e-11f), p5 = splat (2.00018790482477e-13f),
                       p6 = splat (-2.76076847742355e-16f);
inline constexpr Splat q0 = splat (4.89352518554385e-03f), q1 = splat (2.26843463243900e-03f),
                       q2 = splat (1.18534705686654e-04f), q3 = splat (1.19825839466702e-06f);
inline constexpr Splat tinyLimit = splat (0.0004f), saturationLimit = splat (7.90531110763549805f), one = splat (1.0f);
} // namespace detail

// tanh(x) / d for every lane, with d > 0 and inverse = 1 / d: the rational minimax form
// x P(x^2) / Q(x^2) of Eigen's fast tanh (P of degree 6, Q of degree 3), with d folded into the
// denominator, (x P) / (Q d), so that scaling the result costs no extra step in the chain.
// Below |x| = 0.0004 the result is x / d (computed as x * inverse), from |x| = 7.9053 on, where
// tanh rounds to 1, it is +-1 / d. Within a few units in the last place of std::tanh (tests/dsp
// measures it).
//
// The wet chain runs up to four of these in series per sample, so the dependency chain is kept
// short: Estrin's scheme for the polynomials, and no clamp before them (beyond the saturation
// limit the polynomials may overflow; those lanes are replaced by the final selection).
TOLVAR_ALWAYS_INLINE simd::F4 tanhOver (simd::F4 x, simd::F4 divisor, simd::F4 inverse) noexcept
{
    using namespace simd;
    using namespace detail;
    const auto z = x * x;
    const auto z2 = z * z;
    const auto z4 = z2 * z2;

    const auto p01 = p0.get() + p1.get() * z;
    const auto p23 = p2.get() + p3.get() * z;
    const auto p46 = (p4.get() + p5.get() * z) + p6.get() * z2;
    const auto p = (p01 + p23 * z2) + p46 * z4;

    const auto q = ((q0.get() + q1.get() * z) + (q2.get() + q3.get() * z) * z2) * divisor;

    const auto r = (x * p) / q;
    const auto ax = abs (x);
    const auto small = x * inverse;
    const auto saturated = orBits (inverse, signBits (x));
    return select (lessThan (ax, tinyLimit.get()), small,
                   select (lessThan (ax, saturationLimit.get()), r, saturated));
}

TOLVAR_ALWAYS_INLINE simd::F4 tanh (simd::F4 x) noexcept
{
    return tanhOver (x, detail::one.get(), detail::one.get());
}

inline float tanh (float x) noexcept { return simd::lane0 (tanh (simd::splat (x))); }
} // namespace tolvar::fastmath
