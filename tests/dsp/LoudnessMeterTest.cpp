// The loudness meters against ITU-R BS.1770 and the test signals of EBU Tech 3341: the real-time
// meter of the level match (sliding 3 s and momentary 400 ms windows) and the offline meter of
// tolvar-match (integrated loudness with both gates).
#include "ChainTestHelpers.h"

#include "Loudness.h"

#include "dsp/LoudnessMeter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tolvar
{
namespace
{
using namespace testing;

enum class Channels
{
    stereo,   // the same sine in both
    leftOnly, // the right channel silent
    mono      // a one-channel buffer
};

// The meter's readings after each segment, for a sine of `frequency` at `dbfs` peak.
struct Run
{
    std::vector<LoudnessReading> readings;
    int segmentLength = 0;
};

Run meterSine (double sampleRate, double frequency, double dbfs, double seconds, Channels channels, int blockSize = 700)
{
    const auto n = (int) (seconds * sampleRate);
    const auto x = sine (frequency, sampleRate, n, (float) std::pow (10.0, dbfs / 20.0));
    const std::vector<float> silence ((size_t) n, 0.0f);
    const float* signal[] { x.data(), channels == Channels::leftOnly ? silence.data() : x.data() };
    const auto numChannels = channels == Channels::mono ? 1 : 2;

    LoudnessMeter meter;
    meter.restart (sampleRate);
    Run run;
    run.segmentLength = meter.segmentLength();
    for (int start = 0; start < n;)
    {
        const auto length = std::min ({ blockSize, n - start, meter.samplesLeftInSegment() });
        const float* piece[] { signal[0] + start, signal[1] + start };
        if (meter.process (piece, piece, numChannels, length))
            run.readings.push_back (meter.reading());
        start += length;
    }
    return run;
}

TEST (LoudnessMeter, KWeightingIsTheStandardsAt48kHz)
{
    // ITU-R BS.1770-4, tables 1 and 2.
    const auto k = KWeighting::design (48000.0);
    const double shelf[] { 1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241, 0.73248077421585 };
    const double highPass[] { 1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621 };
    const auto coefficients = [] (const KWeighting::Section& s) { return std::array<double, 5> { s.b0, s.b1, s.b2, s.a1, s.a2 }; };
    for (size_t i = 0; i < 5; ++i)
    {
        EXPECT_NEAR (coefficients (k[0])[i], shelf[i], 1.0e-8) << "shelf " << i;
        EXPECT_NEAR (coefficients (k[1])[i], highPass[i], 1.0e-8) << "high-pass " << i;
    }
}

TEST (LoudnessMeter, ReadsTheReferenceSinesAtEveryRate)
{
    // EBU Tech 3341 cases 1 and 2 (a stereo 1 kHz sine at -23 and -33 dBFS reads -23.0 and
    // -33.0 LUFS, within 0.1 LU), and BS.1770's sum of the channels' mean squares: one channel
    // carries half the energy, 3.01 dB less.
    const struct
    {
        double rate, dbfs;
        Channels channels;
        double lufs;
    } cases[] {
        { 48000.0, -23.0, Channels::stereo, -23.0 },   { 44100.0, -23.0, Channels::stereo, -23.0 },
        { 96000.0, -23.0, Channels::stereo, -23.0 },   { 192000.0, -23.0, Channels::stereo, -23.0 },
        { 48000.0, -33.0, Channels::stereo, -33.0 },   { 32000.0, -33.0, Channels::stereo, -33.0 },
        { 48000.0, -23.0, Channels::leftOnly, -26.01 }, { 44100.0, -23.0, Channels::mono, -26.01 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.rate) + " Hz, " + juce::String (c.dbfs) + " dBFS, channels " + juce::String ((int) c.channels));
        const auto run = meterSine (c.rate, 1000.0, c.dbfs, 4.0, c.channels);
        ASSERT_GE (run.readings.size(), 150u);
        const auto& last = run.readings.back();
        EXPECT_NEAR (LoudnessMeter::lufs (last.window.a), c.lufs, 0.05);
        EXPECT_NEAR (LoudnessMeter::lufs (last.momentary.a), c.lufs, 0.05);
        EXPECT_NEAR (LoudnessMeter::lufs (last.segment.a), c.lufs, 0.05);
        EXPECT_EQ (last.window.a, last.window.b) << "both signals are metered alike";
        EXPECT_TRUE (last.valid);
    }
}

TEST (LoudnessMeter, WeightsFrequenciesAlikeAtEveryRate)
{
    // Designed for the rate: a meter that kept the 48 kHz coefficients would read a 60 Hz tone
    // 5.4 dB low at 96 kHz, a 25 Hz tone 9.8 dB low.
    for (const auto frequency : { 25.0, 60.0, 100.0, 500.0, 3000.0, 10000.0 })
    {
        const auto reference = LoudnessMeter::lufs (meterSine (48000.0, frequency, -20.0, 1.0, Channels::stereo).readings.back().window.a);
        for (const auto rate : { 44100.0, 88200.0, 96000.0, 192000.0 })
            EXPECT_NEAR (LoudnessMeter::lufs (meterSine (rate, frequency, -20.0, 1.0, Channels::stereo).readings.back().window.a),
                         reference, 0.05)
                << frequency << " Hz at " << rate;
    }
    // Its shape: the high-pass takes the lowest tones down, the shelf lifts the highest.
    const auto at = [] (double f) { return LoudnessMeter::lufs (meterSine (48000.0, f, -20.0, 1.0, Channels::stereo).readings.back().window.a); };
    EXPECT_LT (at (25.0), at (100.0) - 3.0);
    EXPECT_GT (at (10000.0), at (1000.0) + 3.0);
}

TEST (LoudnessMeter, WindowsSlideOverTheLastThreeSecondsAndFourHundredMilliseconds)
{
    // -23 dBFS for 4 s, then -33 dBFS: the momentary window reads the new level 400 ms after the
    // step, the 3 s window 3 s after it, and halfway the mean of both energies.
    LoudnessMeter meter;
    meter.restart (48000.0);
    const auto segment = meter.segmentLength();
    EXPECT_EQ (segment, 1200);

    const auto loud = sine (1000.0, 48000.0, 4 * 48000, std::pow (10.0f, -23.0f / 20.0f));
    const auto quiet = sine (1000.0, 48000.0, 4 * 48000, std::pow (10.0f, -33.0f / 20.0f));
    std::vector<LoudnessReading> readings;
    for (const auto* x : { &loud, &quiet })
        for (int start = 0; start < (int) x->size(); start += segment)
        {
            const float* piece[] { x->data() + start, x->data() + start };
            ASSERT_TRUE (meter.process (piece, piece, 2, segment));
            readings.push_back (meter.reading());
        }

    const auto stepSegment = 4 * 48000 / segment; // the first segment of the quiet part
    const auto lufsAfter = [&] (int segments, bool momentary)
    {
        const auto& r = readings[(size_t) (stepSegment + segments - 1)];
        return LoudnessMeter::lufs (momentary ? r.momentary.a : r.window.a);
    };
    EXPECT_NEAR (lufsAfter (LoudnessMeter::momentarySegments, true), -33.0, 0.05);
    EXPECT_NEAR (lufsAfter (LoudnessMeter::momentarySegments - 1, true), -33.0 + 10.0 * std::log10 (25.0 / 16.0), 0.02);
    EXPECT_NEAR (lufsAfter (LoudnessMeter::windowSegments, false), -33.0, 0.05);
    // One loud segment left among 120: ten times the energy of each quiet one, +0.31 dB.
    EXPECT_NEAR (lufsAfter (LoudnessMeter::windowSegments - 1, false), -33.0 + 10.0 * std::log10 (129.0 / 120.0), 0.02);
    const auto halfway = LoudnessMeter::lufs (0.5 * (LoudnessMeter::meanSquareOf (-23.0) + LoudnessMeter::meanSquareOf (-33.0)));
    EXPECT_NEAR (lufsAfter (LoudnessMeter::windowSegments / 2, false), halfway, 0.05);
}

TEST (LoudnessMeter, ASampleThatCannotBeSquaredCountsAsSilenceAndLeavesNothingBehind)
{
    LoudnessMeter meter;
    meter.restart (48000.0);
    const auto segment = meter.segmentLength();
    auto x = sine (1000.0, 48000.0, segment * 40, std::pow (10.0f, -23.0f / 20.0f));
    std::vector<bool> valid;
    for (const float poison : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        x[(size_t) (segment * 3 + 17)] = poison;
        for (int start = 0; start < (int) x.size(); start += segment)
        {
            const float* piece[] { x.data() + start, x.data() + start };
            meter.process (piece, piece, 2, segment);
            valid.push_back (meter.reading().valid);
            EXPECT_TRUE (std::isfinite (meter.reading().window.a) && std::isfinite (meter.reading().momentary.b));
        }
        x[(size_t) (segment * 3 + 17)] = 0.0f;
    }
    EXPECT_FALSE (valid[3]);
    EXPECT_NEAR (LoudnessMeter::lufs (meter.reading().momentary.a), -23.0, 0.05) << "the filter starts afresh";
    EXPECT_EQ (std::count (valid.begin(), valid.end(), false), 2);
}

// EBU Tech 3341 cases 1 to 5 (integrated loudness -23.0 LUFS within 0.1 LU): a stereo 1 kHz
// sine in steps of level and length; the gates must leave out the quiet steps.
TEST (OfflineLoudness, ReadsTheIntegratedLoudnessOfTheEbuTestSignals)
{
    const struct
    {
        const char* name;
        std::vector<std::pair<double, double>> steps; // dBFS, seconds
    } cases[] {
        { "case 1", { { -23.0, 20.0 } } },
        { "case 2", { { -33.0, 20.0 } } },
        { "case 3", { { -36.0, 10.0 }, { -23.0, 60.0 }, { -36.0, 10.0 } } },
        { "case 4", { { -72.0, 10.0 }, { -36.0, 10.0 }, { -23.0, 60.0 }, { -36.0, 10.0 }, { -72.0, 10.0 } } },
        { "case 5", { { -26.0, 20.0 }, { -20.0, 20.1 }, { -26.0, 20.0 } } },
    };
    const double expected[] { -23.0, -33.0, -23.0, -23.0, -23.0 };

    for (size_t c = 0; c < std::size (cases); ++c)
    {
        measure::Stereo s;
        s.sampleRate = 48000.0;
        double phase = 0.0;
        for (const auto& [dbfs, seconds] : cases[c].steps)
        {
            const auto amplitude = std::pow (10.0, dbfs / 20.0);
            for (int i = 0; i < (int) std::lround (seconds * s.sampleRate); ++i)
            {
                s.left.push_back ((float) (amplitude * std::sin (phase)));
                phase += 2.0 * pi * 1000.0 / s.sampleRate;
            }
        }
        s.right = s.left;
        EXPECT_NEAR (measure::Loudness (s).integrated(), expected[c], 0.1) << cases[c].name;
    }
}
} // namespace
} // namespace tolvar
