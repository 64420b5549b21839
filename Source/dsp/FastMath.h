#pragma once

#include "dsp/Simd.h"

// Fast transcendental functions for the per-sample wet chain, two channels at a time.
namespace tolvar::fastmath
{
// tanh for every lane, within a few units in the last place of std::tanh (tests/dsp measures
// it): the rational minimax form x P(x^2) / Q(x^2) of Eigen's fast tanh (P of degree 6, Q of
// degree 3), with tanh(x) = x below
// |x| = 0.0004 and +-1 from there on. The polynomials are evaluated in Estrin's scheme, which keeps the dependency
// chain short: the wet chain runs four of these in series per sample.
inline simd::F4 tanh (simd::F4 x) noexcept
{
    using namespace simd;
    const auto c = min (max (x, splat (-7.90531110763549805f)), splat (7.90531110763549805f));
    const auto z = c * c;
    const auto z2 = z * z;
    const auto z4 = z2 * z2;

    const auto p01 = splat (4.89352455891786e-03f) + splat (6.37261928875436e-04f) * z;
    const auto p23 = splat (1.48572235717979e-05f) + splat (5.12229709037114e-08f) * z;
    const auto p45 = splat (-8.60467152213735e-11f) + splat (2.00018790482477e-13f) * z;
    const auto p46 = p45 + splat (-2.76076847742355e-16f) * z2;
    const auto p = (p01 + p23 * z2) + p46 * z4;

    const auto q01 = splat (4.89352518554385e-03f) + splat (2.26843463243900e-03f) * z;
    const auto q23 = splat (1.18534705686654e-04f) + splat (1.19825839466702e-06f) * z;
    const auto q = q01 + q23 * z2;

    const auto r = (c * p) / q;
    const auto ax = abs (x);
    const auto saturated = orBits (splat (1.0f), signBits (x));
    return select (lessThan (ax, splat (0.0004f)), x, select (lessThan (ax, splat (7.90531110763549805f)), r, saturated));
}

inline float tanh (float x) noexcept { return simd::lane0 (tanh (simd::splat (x))); }
} // namespace tolvar::fastmath
