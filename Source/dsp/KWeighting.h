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

// K-weighting for two stereo signals at once, in double precision: `a` holds one signal's left
// and right channel, `b` the other's. Double states keep the high-pass's poles (within 0.3 % of 1
// at 48 kHz, closer at higher rates) from turning rounding into level.
class KWeightingFilter
{
public:
    void setSampleRate (double sampleRate) noexcept;
    void reset() noexcept;

    // Filters one frame of both signals in place.
    TOLVAR_ALWAYS_INLINE void process (simd::D2& a, simd::D2& b) noexcept
    {
        a = sections[1].process (sections[0].process (a, 0), 0);
        b = sections[1].process (sections[0].process (b, 1), 1);
    }

private:
    // Transposed direct form II, each signal with its own two states.
    struct Stage
    {
        simd::D2 b0, b1, b2, a1, a2;
        simd::D2 s1[2], s2[2];

        TOLVAR_ALWAYS_INLINE simd::D2 process (simd::D2 x, int signal) noexcept
        {
            const auto y = b0 * x + s1[signal];
            s1[signal] = (b1 * x + s2[signal]) - a1 * y;
            s2[signal] = b2 * x - a2 * y;
            return y;
        }
    };

    std::array<Stage, 2> sections {};
};
} // namespace tolvar
