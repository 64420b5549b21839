#pragma once

#include "dsp/KWeighting.h"

#include <array>

namespace tolvar
{
// What the loudness meter knows at the end of a segment, as mean squares of the K-weighted
// signals with the channels' mean squares summed (BS.1770): for each of its two signals, the
// segment just completed, the last 400 ms (momentary) and the last 3 s.
struct LoudnessReading
{
    struct Pair
    {
        double a = 0.0, b = 0.0;
    };

    Pair segment, momentary, window;
    bool valid = true; // false when the segment held a value too large to square: it counts as silence
};

// ITU-R BS.1770 loudness of two stereo signals side by side (for the level match: the plug-in's
// input and its output before the match gain): K-weighting designed for the rate, the channels'
// mean squares summed, over a sliding window of 3 s and a momentary one of 400 ms. Both windows
// move on in segments of 25 ms; until they have filled, they average what has been measured
// since the restart. The windows have a fixed size: nothing here ever allocates.
class LoudnessMeter
{
public:
    static constexpr double segmentSeconds = 0.025;
    static constexpr int windowSegments = 120;  // 3 s
    static constexpr int momentarySegments = 16; // 400 ms

    // Clears everything and designs the K-weighting for the rate.
    void restart (double sampleRate) noexcept;

    int segmentLength() const noexcept { return length; }
    int samplesLeftInSegment() const noexcept { return length - filled; }

    // Meters at most samplesLeftInSegment() frames of both signals (one or two channels each);
    // returns true when they completed a segment, whose reading is then current.
    bool process (const float* const* a, const float* const* b, int numChannels, int numSamples) noexcept;

    const LoudnessReading& reading() const noexcept { return current; }

    // LUFS of a K-weighted mean square: -0.691 + 10 log10 (meanSquare); -inf for silence.
    static double lufs (double meanSquare) noexcept;
    static double meanSquareOf (double lufs) noexcept;

private:
    // The squares of numSamples K-weighted frames added to squares; the fused form uses the
    // processor's fused multiply-adds, which halve the wait on each filter's feedback.
    simd::F4 addSquares (const float* const* a, const float* const* b, bool stereo, int numSamples,
                         simd::F4 squares) noexcept;
    TOLVAR_FUSED_TARGET simd::F4 addSquaresFused (const float* const* a, const float* const* b, bool stereo,
                                                  int numSamples, simd::F4 squares) noexcept;
    void completeSegment() noexcept;
    LoudnessReading::Pair averageOfLast (int segments) const noexcept;

    KWeightingFilter filter;
    simd::F4 sum = simd::zero(); // the squares of the segment so far, per lane
    int length = 1, filled = 0;
    bool fused = false;

    std::array<LoudnessReading::Pair, windowSegments> history {};
    int newest = -1, stored = 0;
    LoudnessReading current;
};
} // namespace tolvar
