#pragma once

#include "dsp/Simd.h"

// Fast transcendental functions for the per-sample wet chain, two channels at a time.
namespace tolvar::fastmath
{
// The constants of tanhOver, made once per block and handed to every call, so that the per-sample
// loop uses them as values instead of rebuilding each one from a scalar at every use.
struct TanhConstants
{
    simd::F4 p0, p1, p2, p3, p4, p5, p6, q0, q1, q2, q3;
    simd::F4 tinyLimit, saturationLimit, one, absMask, signMask;

    static TanhConstants make() noexcept
    {
        using simd::opaque;
        using simd::splat;
        return { opaque (splat (4.89352455891786e-03f)), opaque (splat (6.37261928875436e-04f)),
                 opaque (splat (1.48572235717979e-05f)), opaque (splat (5.12229709037114e-08f)),
                 opaque (splat (-8.60467152213735e-11f)), opaque (splat (2.00018790482477e-13f)),
                 opaque (splat (-2.76076847742355e-16f)),
                 opaque (splat (4.89352518554385e-03f)), opaque (splat (2.26843463243900e-03f)),
                 opaque (splat (1.18534705686654e-04f)), opaque (splat (1.19825839466702e-06f)),
                 opaque (splat (0.0004f)), opaque (splat (7.90531110763549805f)), opaque (splat (1.0f)),
                 opaque (simd::fromBits (0x7fffffffu)), opaque (simd::fromBits (0x80000000u)) };
    }
};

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
TOLVAR_ALWAYS_INLINE simd::F4 tanhOver (simd::F4 x, simd::F4 divisor, simd::F4 inverse, const TanhConstants& k) noexcept
{
    using namespace simd;
    const auto z = x * x;
    const auto z2 = z * z;
    const auto z4 = z2 * z2;

    const auto p01 = k.p0 + k.p1 * z;
    const auto p23 = k.p2 + k.p3 * z;
    const auto p46 = (k.p4 + k.p5 * z) + k.p6 * z2;
    const auto p = (p01 + p23 * z2) + p46 * z4;

    const auto q = ((k.q0 + k.q1 * z) + (k.q2 + k.q3 * z) * z2) * divisor;

    const auto r = (x * p) / q;
    const auto ax = bitsAnd (x, k.absMask);
    const auto small = x * inverse;
    const auto saturated = orBits (inverse, bitsAnd (x, k.signMask));
    return select (lessThan (ax, k.tinyLimit), small, select (lessThan (ax, k.saturationLimit), r, saturated));
}

TOLVAR_ALWAYS_INLINE simd::F4 tanh (simd::F4 x, const TanhConstants& k) noexcept
{
    return tanhOver (x, k.one, k.one, k);
}

inline simd::F4 tanhOver (simd::F4 x, simd::F4 divisor, simd::F4 inverse) noexcept
{
    return tanhOver (x, divisor, inverse, TanhConstants::make());
}

inline simd::F4 tanh (simd::F4 x) noexcept { return tanh (x, TanhConstants::make()); }

inline float tanh (float x) noexcept { return simd::lane0 (tanh (simd::splat (x))); }
} // namespace tolvar::fastmath
