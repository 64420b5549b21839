/*
 * Builds biquad coefficient sets in float and double, normalised by a0 and copied across SIMD
 * lanes. It also runs a stereo filter whose state moves between float and double to follow the
 * set's precise flag. carry re-derives a set designed at one rate for another rate. Lane helpers
 * read and rewrite lane 1's state so it can be saved and restored.
 */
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
    // A zero a0 gives all-zero coefficients instead of a division by zero.
    const T a0Inv = a0 != T() ? T (1) / a0 : T();
    // The order is b0, b1, b2, a1, a2; a0 is dropped because it becomes 1.
    return { raw[0] * a0Inv, raw[1] * a0Inv, raw[2] * a0Inv, raw[4] * a0Inv, raw[5] * a0Inv };
}

// Any index other than 0 reads lane 1.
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
    // These hold b1 − a1·b0 and b2 − a2·b0, precomputed next to the other double vectors.
    vpc1 = simd::splatD (pb1 - pa1 * pb0); vpc2 = simd::splatD (pb2 - pa2 * pb0);
    precise = true;
}

void CoefficientSet::carry (double factor) noexcept
{
    // z at the design rate in terms of z at the new rate: (p z + q) / (q z + p), p = 1 + factor,
    // q = 1 - factor. Substituted into b(z^-1) / a(z^-1) and cleared of fractions.
    const double b[] { precise ? pb0 : (double) b0, precise ? pb1 : (double) b1, precise ? pb2 : (double) b2 };
    const double a[] { 1.0, precise ? pa1 : (double) a1, precise ? pa2 : (double) a2 };
    const auto p = 1.0 + factor, q = 1.0 - factor;
    auto mapped = [&] (const double* c)
    {
        // With factor 1, p is 2 and q is 0, so every coefficient is multiplied by 4. Normalising
        // by the new a0 of 4 then returns the original filter.
        return std::array<double, 3> { c[0] * p * p + c[1] * p * q + c[2] * q * q,
                                       2.0 * p * q * (c[0] + c[2]) + (p * p + q * q) * c[1],
                                       c[0] * q * q + c[1] * p * q + c[2] * p * p };
    };
    const auto nb = mapped (b), na = mapped (a);
    assignPrecise ({ nb[0], nb[1], nb[2], na[0], na[1], na[2] });
    // The float coefficients are rounded from the double result, so both paths describe the same
    // filter.
    b0 = (float) pb0; b1 = (float) pb1; b2 = (float) pb2; a1 = (float) pa1; a2 = (float) pa2;
    vb0 = simd::splat (b0); vb1 = simd::splat (b1); vb2 = simd::splat (b2);
    va1 = simd::splat (a1); va2 = simd::splat (a2);
    // The set stays on the double path when it was designed in double or when the rounded float
    // poles fail isStable.
    precise = designInDouble || ! isStable (a1, a2);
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

    // The float state is widened only once, on the first precise sample after float processing.
    if (! statePrecise)
    {
        p1 = toDouble (s1);
        p2 = toDouble (s2);
        statePrecise = true;
    }

    const auto in = toDouble (x);
    // Transposed direct form II in double: the output uses the old first state, and then both
    // states are updated from the input and the output.
    const auto y = c.vpb0 * in + p1;
    p1 = (c.vpb1 * in - c.vpa1 * y) + p2;
    p2 = c.vpb2 * in - c.vpa2 * y;
    return toFloat (y);
}

StereoBiquad::LaneState StereoBiquad::lane1State() const noexcept
{
    if (holdsDoubleState())
        return { lane (p1, 1), lane (p2, 1) };
    return { (double) lane (s1, 1), (double) lane (s2, 1) };
}

void StereoBiquad::restoreLane1 (const LaneState& state) noexcept
{
    if (holdsDoubleState())
    {
        // Both lanes are read, lane 1 is replaced and both are written back, so lane 0 is
        // untouched.
        double d1[2], d2[2];
        std::memcpy (d1, &p1, sizeof (d1));
        std::memcpy (d2, &p2, sizeof (d2));
        d1[1] = state.v1;
        d2[1] = state.v2;
        std::memcpy (&p1, d1, sizeof (d1));
        std::memcpy (&p2, d2, sizeof (d2));
        if (! statePrecise)
            s1 = simd::toFloat (p1); // the rounded state the next output reads
        return;
    }

    // For float state, only element 1 of each four-float vector is replaced; the other lanes keep
    // their values.
    float f1[4], f2[4];
    std::memcpy (f1, &s1, sizeof (f1));
    std::memcpy (f2, &s2, sizeof (f2));
    f1[1] = (float) state.v1;
    f2[1] = (float) state.v2;
    std::memcpy (&s1, f1, sizeof (f1));
    std::memcpy (&s2, f2, sizeof (f2));
}
} // namespace tolvar
