#pragma once

#include "dsp/Simd.h"

#include <array>

namespace tolvar
{
// The K-weighting of ITU-R BS.1770: a high shelf of about +4 dB above 1.5 kHz (the head's effect
// on what reaches the ear) followed by the RLB high-pass near 38 Hz. The standard tabulates both
// sections at 48 kHz; they are the bilinear transforms of analog prototypes, which design() carries
// to any rate, so that a meter at 44.1 or 96 kHz weights frequencies exactly as one at 48 kHz.
struct KWeighting
{
    struct Section
    {
        double b0, b1, b2, a1, a2; // a0 = 1
    };

    static std::array<Section, 2> design (double sampleRate) noexcept;
};

// K-weighting for two stereo signals at once, in four lanes (one signal's left and right, then
// the other's). Single precision keeps it cheap: rounding the coefficients to float moves the
// response by at most 0.03 dB up to 192 kHz (0.3 dB at 20 Hz and 384 kHz). Direct form I: only
// one multiply and one subtraction wait for the previous output, which bounds the speed of a
// recursive filter.
class KWeightingFilter
{
public:
    void setSampleRate (double sampleRate) noexcept;
    void reset() noexcept;

    TOLVAR_ALWAYS_INLINE simd::F4 process (simd::F4 x) noexcept { return sections[1].process (sections[0].process (x)); }

private:
    struct Stage
    {
        simd::F4 b0, b1, b2, a1, a2;
        simd::F4 x1, x2, y1, y2;

        TOLVAR_ALWAYS_INLINE simd::F4 process (simd::F4 x) noexcept
        {
            const auto y = (b0 * x + b1 * x1 + b2 * x2 - a2 * y2) - a1 * y1;
            x2 = x1;
            x1 = x;
            y2 = y1;
            y1 = y;
            return y;
        }
    };

    std::array<Stage, 2> sections {};
};
} // namespace tolvar
