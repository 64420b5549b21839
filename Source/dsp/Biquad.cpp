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
} // namespace

void CoefficientSet::assign (const std::array<float, 6>& raw) noexcept
{
    const auto c = normalise (raw);
    b0 = c[0]; b1 = c[1]; b2 = c[2]; a1 = c[3]; a2 = c[4];
    precise = false;
}

void CoefficientSet::assignPrecise (const std::array<double, 6>& raw) noexcept
{
    const auto c = normalise (raw);
    pb0 = c[0]; pb1 = c[1]; pb2 = c[2]; pa1 = c[3]; pa2 = c[4];
    precise = true;
}
} // namespace tolvar
