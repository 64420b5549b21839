#include "dsp/Biquad.h"

namespace tolvar
{
namespace
{
// Normalises by a0 as JUCE's Coefficients::assignImpl does: multiply by the reciprocal.
template <typename T>
std::array<T, 5> normalise (const std::array<T, 6>& raw) noexcept
{
    const T a0 = raw[3];
    const T a0Inv = a0 != T() ? T (1) / a0 : T();
    return { raw[0] * a0Inv, raw[1] * a0Inv, raw[2] * a0Inv, raw[4] * a0Inv, raw[5] * a0Inv };
}

float lane (simd::F4 v, int i) noexcept { return i == 0 ? simd::lane0 (v) : simd::lane1 (v); }

double lane (simd::D2 v, int i) noexcept
{
    double d[2];
    std::memcpy (d, &v, sizeof (d));
    return d[i];
}
} // namespace

void CoefficientSet::assign (const std::array<float, 6>& raw) noexcept
{
    const auto c = normalise (raw);
    b0 = c[0]; b1 = c[1]; b2 = c[2]; a1 = c[3]; a2 = c[4];
    vb0 = simd::splat (b0); vb1 = simd::splat (b1); vb2 = simd::splat (b2);
    va1 = simd::splat (a1); va2 = simd::splat (a2);
    precise = false;
}

void CoefficientSet::assignPrecise (const std::array<double, 6>& raw) noexcept
{
    const auto c = normalise (raw);
    pb0 = c[0]; pb1 = c[1]; pb2 = c[2]; pa1 = c[3]; pa2 = c[4];
    vpb0 = simd::splatD (pb0); vpb1 = simd::splatD (pb1); vpb2 = simd::splatD (pb2);
    vpa1 = simd::splatD (pa1); vpa2 = simd::splatD (pa2);
    precise = true;
}

simd::F4 StereoBiquad::processSlow (simd::F4 x) noexcept
{
    using namespace simd;
    const auto& c = *set;

    if (! c.precise)
    {
        // Back to float: carry the double state over.
        s1 = toFloat (p1);
        s2 = toFloat (p2);
        statePrecise = false;
        return process (x);
    }

    if (! statePrecise)
    {
        p1 = toDouble (s1);
        p2 = toDouble (s2);
        statePrecise = true;
    }

    const auto in = toDouble (x);
    const auto y = c.vpb0 * in + p1;
    p1 = (c.vpb1 * in - c.vpa1 * y) + p2;
    p2 = c.vpb2 * in - c.vpa2 * y;
    return toFloat (y);
}

StereoBiquad::LaneState StereoBiquad::lane1State() const noexcept
{
    if (statePrecise)
        return { lane (p1, 1), lane (p2, 1) };
    return { (double) lane (s1, 1), (double) lane (s2, 1) };
}

void StereoBiquad::restoreLane1 (const LaneState& state) noexcept
{
    if (statePrecise)
    {
        double d1[2], d2[2];
        std::memcpy (d1, &p1, sizeof (d1));
        std::memcpy (d2, &p2, sizeof (d2));
        d1[1] = state.v1;
        d2[1] = state.v2;
        std::memcpy (&p1, d1, sizeof (d1));
        std::memcpy (&p2, d2, sizeof (d2));
        return;
    }

    float f1[4], f2[4];
    std::memcpy (f1, &s1, sizeof (f1));
    std::memcpy (f2, &s2, sizeof (f2));
    f1[1] = (float) state.v1;
    f2[1] = (float) state.v2;
    std::memcpy (&s1, f1, sizeof (f1));
    std::memcpy (&s2, f2, sizeof (f2));
}
} // namespace tolvar
