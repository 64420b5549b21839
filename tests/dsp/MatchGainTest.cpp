// MatchGain alone, fed made-up meter readings: where it settles and how, when it holds, how it
// lets go, and that no reading makes it non-finite or leaves its range.
#include "dsp/MatchGain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tolvar
{
namespace
{
constexpr double segment = LoudnessMeter::segmentSeconds;

// A steady program: every window holds the same mean squares.
LoudnessReading steady (double inputLufs, double outputLufs)
{
    LoudnessReading r;
    r.segment = r.momentary = r.window = { LoudnessMeter::meanSquareOf (inputLufs), LoudnessMeter::meanSquareOf (outputLufs) };
    return r;
}

MatchGain engaged()
{
    MatchGain g;
    g.restart (segment);
    g.setEngaged (true);
    return g;
}

std::vector<float> feed (MatchGain& g, const LoudnessReading& r, double seconds)
{
    std::vector<float> trace;
    for (int i = 0; i < (int) (seconds / segment); ++i)
    {
        g.addSegment (r);
        trace.push_back (g.gainDb());
    }
    return trace;
}

TEST (MatchGain, SettlesOnTheDifferenceWithoutOvershootAndWithinItsRange)
{
    const struct
    {
        double input, output;
        float expected;
    } cases[] { { -20.0, -8.0, -12.0f }, { -20.0, -29.5, 9.5f }, { -14.0, -14.0, 0.0f },
                { -10.0, 70.0, MatchGain::lowestDb }, { -10.0, -85.0, MatchGain::highestDb } };
    for (const auto& c : cases)
    {
        auto g = engaged();
        const auto trace = feed (g, steady (c.input, c.output), 4.0);
        EXPECT_NEAR (trace.back(), c.expected, 0.01f) << c.input << " / " << c.output;
        for (size_t i = 1; i < trace.size(); ++i)
            ASSERT_LE (std::abs (trace[i] - c.expected), std::abs (trace[i - 1] - c.expected) + 1.0e-6f) << "monotonic, at " << i;
        EXPECT_EQ (trace[(size_t) MatchGain::minimumSegments - 2], 0.0f) << "waits for 400 ms of programme";
        // Two thirds of the way within about a glide time once it starts.
        const auto started = (size_t) MatchGain::minimumSegments - 1 + (size_t) (MatchGain::glideSeconds / segment);
        EXPECT_GE (std::abs (trace[started]), 0.6f * std::abs (c.expected));
    }
}

TEST (MatchGain, HoldsWhereTheInputIsSilentOrFarBelowItsProgramme)
{
    auto silent = steady (-75.0, -75.0);                  // below -60 LUFS
    auto gap = steady (-20.0, -10.0);                     // 22 LU below its own 3 s window
    gap.momentary = { LoudnessMeter::meanSquareOf (-42.0), LoudnessMeter::meanSquareOf (-32.0) };
    auto mutedOutput = steady (-20.0, -120.0);           // OUT all the way down
    auto unusable = steady (-20.0, -10.0);
    unusable.valid = false;
    auto poisoned = steady (-20.0, -10.0);
    poisoned.momentary.a = std::numeric_limits<double>::quiet_NaN();

    for (const auto& reading : { silent, gap, mutedOutput, unusable, poisoned })
    {
        auto g = engaged();
        feed (g, steady (-20.0, -14.0), 4.0);
        const auto before = g.gainDb();
        const auto trace = feed (g, reading, 10.0);
        for (const auto v : trace)
            ASSERT_EQ (v, before);
        EXPECT_TRUE (g.isHolding());
    }
}

TEST (MatchGain, LeftOutSegmentsDoNotCountWhenTheProgrammeReturns)
{
    // Music, a long stretch of near silence at another ratio, music again: the gain resumes from
    // the music's difference, not the silence's.
    auto g = engaged();
    feed (g, steady (-20.0, -14.0), 4.0);
    feed (g, steady (-80.0, -60.0), 20.0);
    g.addSegment (steady (-20.0, -14.0));
    EXPECT_NEAR (g.gainDb(), -6.0f, 0.01f);
}

TEST (MatchGain, ReleasedItGlidesBackToExactlyZeroAndIdles)
{
    for (const auto start : { -30.0, -1.0, 12.0 })
    {
        auto g = engaged();
        feed (g, steady (-20.0, -20.0 - start), 6.0);
        ASSERT_NEAR (g.gainDb(), (float) start, 0.05f);
        g.setEngaged (false);
        const auto trace = feed (g, steady (-20.0, -20.0 - start), 30.0);
        for (size_t i = 1; i < trace.size(); ++i)
        {
            ASSERT_LE (std::abs (trace[i]), std::abs (trace[i - 1]));
            ASSERT_LE (std::abs (trace[i] - trace[i - 1]), std::abs (start) * 0.1 + 0.06) << "glides, never jumps";
        }
        EXPECT_EQ (trace.back(), 0.0f);
        EXPECT_TRUE (g.isIdle());
        // At least returnDbPerSecond: back within |start| / 2 dB/s + a glide's worth.
        const auto back = std::find (trace.begin(), trace.end(), 0.0f) - trace.begin();
        EXPECT_LE ((double) back * segment, std::abs (start) / MatchGain::returnDbPerSecond + 0.1);
    }
}
} // namespace
} // namespace tolvar
