// The level match in the signal chain: it holds on silence, settles after a level jump without
// overshoot, survives samples that are not finite, switches without a click, changes nothing but
// the level, leaves a bypassed signal untouched and keeps the limiter's ceiling.
#include "ChainTestHelpers.h"

#include "MatchPrograms.h"

#include "dsp/Limiter.h"

#include <gtest/gtest.h>

namespace tolvar
{
namespace
{
using namespace testing;
using measure::Program;

constexpr double rate = 48000.0;
constexpr int blockSize = 512;

double blockSeconds() { return blockSize / rate; }
int blockAt (double seconds) { return (int) (seconds / blockSeconds()); }

// Drives LOW, grit and HI hard and turns OUT up: about 15 dB louder than its input on pink noise,
// and louder by less at higher input levels, as saturation is.
ChainInputs saturating (bool match, bool hq = false)
{
    ChainInputs in;
    auto& p = in.params;
    p.bassAmplitude = 50.0f;
    p.bassDrive = 80.0f;
    p.tol = 40.0f;
    p.mainDriveSaturation = 60.0f;
    p.outputGain = 6.0f;
    in.settings.match = match;
    in.settings.hq = hq;
    return in;
}

// Far hotter: its loudness depends strongly on the input's (about 8 dB less gain 10 dB higher up).
ChainInputs hot (float mix)
{
    ChainInputs in;
    auto& p = in.params;
    p.headroom = 0.2f;
    p.bassFrequency = 60.0f;
    p.bassAmplitude = 80.0f;
    p.bassDrive = 100.0f;
    p.tol = 60.0f;
    p.mainDriveFrequency = 3000.0f;
    p.mainDriveQ = 80.0f;
    p.mainDriveSaturation = 85.0f;
    p.outputGain = 6.0f;
    p.globalMix = mix;
    in.settings.match = true;
    return in;
}

struct Rendered
{
    measure::Stereo out;
    std::vector<float> gainDb; // after each block
};

// Renders through a fresh chain; inputsFor (block) gives the inputs of each block.
template <typename InputsFor>
Rendered renderScheduled (const measure::Stereo& x, InputsFor&& inputsFor)
{
    SignalChain chain;
    chain.prepare (rate, blockSize, inputsFor (0));
    MeterLevels meters;
    Rendered r { x, {} };
    for (int start = 0, block = 0; start < x.size(); start += blockSize, ++block)
    {
        float* channels[] { r.out.left.data() + start, r.out.right.data() + start };
        chain.process (channels, 2, std::min (blockSize, x.size() - start), inputsFor (block), meters);
        r.gainDb.push_back (meters.matchGainDb.load());
    }
    return r;
}

Rendered render (const measure::Stereo& x, const ChainInputs& inputs)
{
    return renderScheduled (x, [&] (int) { return inputs; });
}

measure::Stereo program (Program p, double seconds, double lufs) { return measure::makeProgram (p, rate, seconds, lufs); }

void fill (measure::Stereo& x, double from, double to, const measure::Stereo* with)
{
    for (auto i = (size_t) (from * rate); i < std::min ((size_t) (to * rate), (size_t) x.size()); ++i)
    {
        x.left[i] = with != nullptr ? with->left[i] : 0.0f;
        x.right[i] = with != nullptr ? with->right[i] : 0.0f;
    }
}

TEST (LevelMatch, SilenceAndGapsHoldTheGain)
{
    // A bass-and-kick program with a gap between phrases and a long end; the gaps digitally
    // silent or holding noise far below the music.
    const struct
    {
        const char* name;
        double gapLufs; // 0: digital silence
    } cases[] { { "silence", 0.0 }, { "noise at -70 LUFS", -70.0 }, { "noise at -90 LUFS", -90.0 } };
    const std::pair<double, double> gaps[] { { 6.0, 8.0 }, { 12.0, 24.0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto x = program (Program::bassAndKick, 24.0, -16.0);
        const auto floor = program (Program::pinkNoise, 24.0, c.gapLufs);
        for (const auto& [from, to] : gaps)
            fill (x, from, to, c.gapLufs < 0.0 ? &floor : nullptr);

        const auto r = render (x, saturating (true));
        ASSERT_LT (r.gainDb[(size_t) blockAt (5.9)], -6.0) << "the match did follow the music";
        for (const auto& [from, to] : gaps)
        {
            const auto atStart = r.gainDb[(size_t) blockAt (from)];
            const auto settled = r.gainDb[(size_t) blockAt (from + 0.5)];
            for (auto b = blockAt (from) + 1; b < std::min (blockAt (to), (int) r.gainDb.size()); ++b)
            {
                ASSERT_LE (r.gainDb[(size_t) b], atStart + 0.01f) << "rose in the gap at " << b * blockSeconds() << " s";
                if (b >= blockAt (from + 0.5))
                {
                    ASSERT_NEAR (r.gainDb[(size_t) b], settled, 0.01f) << "moved in the gap at " << b * blockSeconds() << " s";
                }
            }
        }
    }
}

TEST (LevelMatch, ALevelJumpOf12DbSettlesWithoutOvershoot)
{
    // Pink noise 12 dB up or down after 10 s. The gain moves from where it was to where it
    // settles and never beyond either by more than 1 dB; then the output is as loud as the input.
    for (const auto& [from, to] : { std::pair { -30.0, -18.0 }, std::pair { -18.0, -30.0 } })
        for (const auto& matched : { hot (100.0f), hot (50.0f) })
        {
            SCOPED_TRACE (juce::String (from) + " to " + juce::String (to) + " LUFS, mix " + juce::String (matched.params.globalMix));
            auto x = program (Program::pinkNoise, 24.0, from);
            const auto louder = program (Program::pinkNoise, 24.0, to);
            fill (x, 10.0, 24.0, &louder);

            const auto r = render (x, matched);
            const auto before = r.gainDb[(size_t) blockAt (9.9)], after = r.gainDb.back();
            ASSERT_GT (std::abs (before - after), 0.5f) << "the level changes what the saturation adds";
            const auto low = std::min (before, after) - 1.0f, high = std::max (before, after) + 1.0f;
            for (auto b = (size_t) blockAt (10.0); b < r.gainDb.size(); ++b)
                ASSERT_TRUE (r.gainDb[b] >= low && r.gainDb[b] <= high) << r.gainDb[b] << " dB at " << (double) b * blockSeconds() << " s";

            measure::Stereo inputTail = x, outputTail = r.out;
            for (auto* s : { &inputTail, &outputTail })
                for (auto* channel : { &s->left, &s->right })
                    channel->erase (channel->begin(), channel->begin() + (long) (18.0 * rate));
            EXPECT_NEAR (measure::Loudness (outputTail).integrated(), measure::Loudness (inputTail).integrated(), 0.5);
        }
}

TEST (LevelMatch, SamplesThatAreNotFiniteLeaveTheGainFiniteAndTheMatchRecovers)
{
    const float poisons[] { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(), 1.0e30f, std::numeric_limits<float>::max() };
    for (const auto poison : poisons)
        for (const bool hq : { false, true })
        {
            SCOPED_TRACE (juce::String (poison) + (hq ? " HQ" : ""));
            auto x = program (Program::pinkNoise, 16.0, -20.0);
            for (auto i = (size_t) (6.0 * rate); i < (size_t) (6.0 * rate) + 3000; i += 7)
                x.left[i] = x.right[i + 1] = poison;

            const auto r = render (x, saturating (true, hq));
            for (const auto g : r.gainDb)
                ASSERT_TRUE (std::isfinite (g) && g >= MatchGain::lowestDb && g <= MatchGain::highestDb) << g;
            // The HQ route's resamplers overflow on samples near the largest float, with or
            // without the match; wherever the chain's output is finite without it, it is with it.
            const auto without = render (x, saturating (false, hq));
            for (size_t i = 0; i < (size_t) x.size(); ++i)
                ASSERT_TRUE ((std::isfinite (r.out.left[i]) || ! std::isfinite (without.out.left[i]))
                             && (std::isfinite (r.out.right[i]) || ! std::isfinite (without.out.right[i])))
                    << "at " << i;
            EXPECT_NEAR (r.gainDb.back(), r.gainDb[(size_t) blockAt (5.9)], 0.5) << "back to the match after 10 s";
        }
}

// The ratio of two renders, sample by sample where the reference is not near zero: the gain that
// turns `reference` into `x`.
struct GainTrace
{
    double largestStep = 0.0;         // between successive samples of one channel
    double largestChannelDifference = 0.0;
    double lowest = 1.0e9, highest = -1.0e9;
};

GainTrace traceGain (const measure::Stereo& x, const measure::Stereo& reference, double fromSeconds, double toSeconds)
{
    GainTrace t;
    double previous[2] { 0.0, 0.0 };
    bool have[2] { false, false };
    for (auto i = (size_t) (fromSeconds * rate); i < (size_t) (toSeconds * rate); ++i)
    {
        double ratio[2] {};
        bool valid[2] {};
        for (int ch = 0; ch < 2; ++ch)
        {
            const auto r = (double) (ch == 0 ? reference.left[i] : reference.right[i]);
            const auto v = (double) (ch == 0 ? x.left[i] : x.right[i]);
            valid[ch] = std::abs (r) > 0.02;
            if (! valid[ch])
            {
                have[ch] = false;
                continue;
            }
            ratio[ch] = v / r;
            if (have[ch])
                t.largestStep = std::max (t.largestStep, std::abs (ratio[ch] - previous[ch]));
            previous[ch] = ratio[ch];
            have[ch] = true;
            t.lowest = std::min (t.lowest, ratio[ch]);
            t.highest = std::max (t.highest, ratio[ch]);
        }
        if (valid[0] && valid[1])
            t.largestChannelDifference = std::max (t.largestChannelDifference, std::abs (ratio[0] - ratio[1]));
    }
    return t;
}

TEST (LevelMatch, SwitchingDuringPlaybackGlidesAndChangesOnlyTheLevel)
{
    // MATCH on at 2 s and off at 10 s. Against the same render without it, the output is the
    // same signal times one gain for both channels, which moves by less than 0.03 % per sample
    // (no step, no click); once it has glided back, the output is bit for bit the one without.
    const struct
    {
        const char* name;
        ChainInputs inputs;
    } cases[] {
        { "saturating", saturating (false) },
        { "saturating, HQ", saturating (false, true) },
        { "every stage, 50 % mix", [] { auto in = allStagesInputs(); in.params.clipMode = 0.0f; return in; }() },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto x = program (Program::bassAndKick, 24.0, -18.0);
        const auto without = render (x, c.inputs);
        const auto toggled = renderScheduled (x, [&] (int block)
        {
            auto in = c.inputs;
            in.settings.match = block >= blockAt (2.0) && block < blockAt (10.0);
            return in;
        });

        const auto during = traceGain (toggled.out, without.out, 0.0, 22.0);
        EXPECT_LT (during.largestStep, 3.0e-4);
        EXPECT_LT (during.largestChannelDifference, 1.0e-4);
        EXPECT_LT (during.lowest, 0.5) << "the match did turn the setting down";

        const auto off = (size_t) blockAt (10.0);
        const auto idle = std::find (toggled.gainDb.begin() + (long) off, toggled.gainDb.end(), 0.0f);
        ASSERT_NE (idle, toggled.gainDb.end()) << "glided back to 0 dB";
        // The gain reaches unity over one more segment after it reads 0 dB.
        const auto from = (size_t) (idle - toggled.gainDb.begin() + 1) * blockSize + (size_t) (0.03 * rate);
        EXPECT_LT ((double) from / rate, 22.0);
        EXPECT_TRUE (std::equal (toggled.out.left.begin() + (long) from, toggled.out.left.end(), without.out.left.begin() + (long) from));
        EXPECT_TRUE (std::equal (toggled.out.right.begin() + (long) from, toggled.out.right.end(), without.out.right.begin() + (long) from));
    }
}

TEST (LevelMatch, BypassPassesTheInputUntouchedAndReturnsMatched)
{
    // Bypassed from 8 s to 12 s with MATCH on: the input comes out bit for bit once the mix has
    // faded, and the processed sound comes back at the gain it had, as the meters kept following it.
    for (const auto mix : { 100.0f, 50.0f })
    {
        SCOPED_TRACE (mix);
        auto inputs = saturating (true);
        inputs.params.globalMix = mix;
        const auto x = program (Program::bassAndKick, 16.0, -18.0);
        const auto r = renderScheduled (x, [&] (int block)
        {
            auto in = inputs;
            in.params.bypassOn = block >= blockAt (8.0) && block < blockAt (12.0) ? 1.0f : 0.0f;
            return in;
        });

        const auto from = (size_t) (8.2 * rate), to = (size_t) (12.0 * rate);
        EXPECT_TRUE (std::equal (r.out.left.begin() + (long) from, r.out.left.begin() + (long) to, x.left.begin() + (long) from));
        EXPECT_TRUE (std::equal (r.out.right.begin() + (long) from, r.out.right.begin() + (long) to, x.right.begin() + (long) from));
        EXPECT_NEAR (r.gainDb[(size_t) blockAt (12.0)], r.gainDb[(size_t) blockAt (7.9)], 0.3);
    }
}

TEST (LevelMatch, ChangesOnlyTheLevelAtAnyMix)
{
    // Settled, the output with MATCH is the output without it times one slowly moving gain, for
    // both channels alike, also where the dry signal takes part.
    for (const auto mix : { 100.0f, 70.0f, 25.0f })
    {
        SCOPED_TRACE (mix);
        auto inputs = saturating (false);
        inputs.params.globalMix = mix;
        inputs.params.msDelayForPhase = 1.5f;
        auto matched = inputs;
        matched.settings.match = true;
        const auto x = program (Program::pinkNoise, 12.0, -20.0);
        const auto trace = traceGain (render (x, matched).out, render (x, inputs).out, 4.0, 12.0);
        EXPECT_LT (trace.largestStep, 1.0e-4);
        EXPECT_LT (trace.largestChannelDifference, 1.0e-4);
        EXPECT_LT (trace.highest, 1.0) << "turned down";
    }
}

TEST (LevelMatch, KeepsTheLimitersCeilingWhileRaisingTheLevel)
{
    // A loud program into the limiter at the default settings: limiting makes the wet signal
    // quieter than the input, so the match raises it, and its peaks must stay at the ceiling as
    // they do without the match.
    for (const float mode : { 1.0f, 2.0f })
        for (const bool hq : { false, true })
        {
            SCOPED_TRACE (juce::String (mode) + (hq ? " HQ" : ""));
            ChainInputs inputs;
            inputs.params.clipMode = mode;
            inputs.settings.match = true;
            inputs.settings.hq = hq;
            const auto r = render (program (Program::bassAndKick, 10.0, -6.0), inputs);
            ASSERT_GT (r.gainDb.back(), 1.0f) << "the match raised the level";

            float peak = 0.0f;
            for (const auto* channel : { &r.out.left, &r.out.right })
                for (const auto v : *channel)
                    peak = std::max (peak, std::abs (v));
            EXPECT_LE (peak, Limiter::ceiling);
            EXPECT_GT (peak, Limiter::threshold * 0.99f) << "and the peaks do reach it";
        }
}
} // namespace
} // namespace tolvar
