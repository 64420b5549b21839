#pragma once

#include "dsp/LoudnessMeter.h"

#include <array>

namespace tolvar
{
// The level match's gain, in dB: it follows the difference between the loudness of the input (a)
// and of the output before the gain (b), segment by segment, and glides there.
//
// The difference is taken over the last 3 s of programme: segments in which the input is silent
// or nearly so (a gap between notes, the end of a song) are left out, both signals together, and
// the gain holds while they last, so it never rises on silence. Within what is counted, silent
// stretches weigh nothing in either signal, so the ratio stays that of the music.
//
// Engaged, the gain glides towards the difference with a time constant of glideSeconds; released,
// it glides back to 0 dB, reaching it exactly, and is then idle. It is always finite and within
// [lowestDb, highestDb].
class MatchGain
{
public:
    static constexpr float lowestDb = -60.0f;
    static constexpr float highestDb = 40.0f;
    static constexpr double glideSeconds = 0.3;
    // Released, the gain moves back at least this fast, so that it arrives.
    static constexpr double returnDbPerSecond = 2.0;

    // Holding: the input's momentary loudness below silenceLufs, or more than gapLu below its own
    // loudness over 3 s; or the output before the gain below outputSilenceLufs.
    static constexpr double silenceLufs = -60.0;
    static constexpr double gapLu = 20.0;
    static constexpr double outputSilenceLufs = -90.0;

    // The gain follows only once this many segments (400 ms) of programme have been counted.
    static constexpr int minimumSegments = 16;
    static constexpr int windowSegments = LoudnessMeter::windowSegments;

    // Back to 0 dB with nothing counted, for segments of the given length.
    void restart (double segmentSeconds) noexcept;

    void setEngaged (bool shouldBeEngaged) noexcept { engaged = shouldBeEngaged; }
    bool isEngaged() const noexcept { return engaged; }

    // Released and back at exactly 0 dB: the gain has nothing left to do.
    bool isIdle() const noexcept { return ! engaged && gain == 0.0; }

    // One completed segment of the meter.
    void addSegment (const LoudnessReading& reading) noexcept;

    float gainDb() const noexcept { return (float) gain; }
    bool isHolding() const noexcept { return holding; }
    int countedSegments() const noexcept { return stored; }

private:
    bool counts (const LoudnessReading& reading) const noexcept;
    void count (const LoudnessReading::Pair& segment) noexcept;
    void followDifference() noexcept;
    void returnToUnity() noexcept;

    double glideFactor = 0.0, returnStepDb = 0.0;
    double silence = 0.0, outputSilence = 0.0, gapRatio = 0.0; // the gates as mean squares and a ratio
    double gain = 0.0;
    bool engaged = false, holding = true;

    std::array<LoudnessReading::Pair, windowSegments> countedHistory {};
    int newest = -1, stored = 0;
};
} // namespace tolvar
