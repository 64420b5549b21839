#include "dsp/KWeighting.h"

#include <cmath>

namespace tolvar
{
namespace
{
constexpr double pi = 3.14159265358979323846;

// The prototypes behind the standard's 48 kHz tables: the shelf's centre, gain and Q (its band
// gain a fixed power of the high gain), and the high-pass's corner and Q.
constexpr double shelfFrequency = 1681.974450955533;
constexpr double shelfGainDb = 3.999843853973347;
constexpr double shelfQ = 0.7071752369554196;
constexpr double shelfBandExponent = 0.4996667741545416;
constexpr double highPassFrequency = 38.13547087602444;
constexpr double highPassQ = 0.5003270373238773;

KWeighting::Section highShelf (double sampleRate) noexcept
{
    const auto k = std::tan (pi * shelfFrequency / sampleRate);
    const auto high = std::pow (10.0, shelfGainDb / 20.0);
    const auto band = std::pow (high, shelfBandExponent);
    const auto a0 = 1.0 + k / shelfQ + k * k;
    return { (high + band * k / shelfQ + k * k) / a0, 2.0 * (k * k - high) / a0,
             (high - band * k / shelfQ + k * k) / a0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / shelfQ + k * k) / a0 };
}

// The standard keeps the numerator 1, -2, 1: a gain of 4 / (1 - a1 + a2) at half the rate, which
// the -0.691 dB of the loudness formula takes into account.
KWeighting::Section highPass (double sampleRate) noexcept
{
    const auto k = std::tan (pi * highPassFrequency / sampleRate);
    const auto a0 = 1.0 + k / highPassQ + k * k;
    return { 1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / highPassQ + k * k) / a0 };
}
} // namespace

std::array<KWeighting::Section, 2> KWeighting::design (double sampleRate) noexcept
{
    return { highShelf (sampleRate), highPass (sampleRate) };
}

void KWeightingFilter::setSampleRate (double sampleRate) noexcept
{
    const auto designed = KWeighting::design (sampleRate);
    for (size_t i = 0; i < sections.size(); ++i)
    {
        const auto& d = designed[i];
        auto& s = sections[i];
        s.b0 = simd::splat ((float) d.b0);
        s.b1 = simd::splat ((float) d.b1);
        s.b2 = simd::splat ((float) d.b2);
        s.a1 = simd::splat ((float) d.a1);
        s.a2 = simd::splat ((float) d.a2);
    }
    reset();
}

void KWeightingFilter::reset() noexcept
{
    for (auto& s : sections)
        s.x1 = s.x2 = s.y1 = s.y2 = simd::zero();
}
} // namespace tolvar
