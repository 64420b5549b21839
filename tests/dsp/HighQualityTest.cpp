// The HQ setting: the saturating stages run at four times the rate. The output is the designed
// sound, late by a whole number of samples for dry and wet alike; fold-back drops by far more than
// 40 dB on hard settings; switching during playback neither clicks nor allocates.
#include "ChainTestHelpers.h"

#include "FoldBack.h"

#include <gtest/gtest.h>

namespace tolvar
{
namespace
{
using namespace testing;

constexpr double rate = 48000.0;

ChainInputs withHq (ChainInputs in, bool hq = true)
{
    in.settings.hq = hq;
    return in;
}

// A bass line below 1 kHz: a 55 Hz tone with its harmonics up to 660 Hz, riding slowly in level.
StereoSignal lowProgram (double seconds)
{
    StereoSignal s;
    const auto n = (size_t) (seconds * rate);
    s.left.resize (n);
    s.right.resize (n);
    const std::pair<double, double> partials[] { { 55.0, 0.3 }, { 110.0, 0.15 }, { 165.0, 0.08 }, { 330.0, 0.05 }, { 660.0, 0.03 } };
    for (size_t i = 0; i < n; ++i)
    {
        const auto t = (double) i / rate;
        const auto ride = 0.75 + 0.25 * std::sin (2.0 * pi * 0.7 * t);
        double l = 0.0, r = 0.0;
        for (const auto& [f, a] : partials)
        {
            l += a * std::sin (2.0 * pi * f * t);
            r += a * std::sin (2.0 * pi * f * t + 0.4);
        }
        s.left[i] = (float) (ride * l);
        s.right[i] = (float) (ride * r);
    }
    return s;
}

// Renders through a fresh chain; `inputsFor` gives the inputs of each block of 512.
template <typename InputsFor>
StereoSignal renderScheduled (StereoSignal x, InputsFor&& inputsFor)
{
    SignalChain chain;
    chain.prepare (rate, 512, inputsFor (0));
    MeterLevels meters;
    int block = 0;
    for (int start = 0; start < x.size(); start += 512, ++block)
    {
        float* channels[] { x.left.data() + start, x.right.data() + start };
        chain.process (channels, 2, std::min (512, x.size() - start), inputsFor (block), meters);
    }
    return x;
}

StereoSignal render (const StereoSignal& x, const ChainInputs& in)
{
    return renderScheduled (x, [&] (int) { return in; });
}

int hqLatency()
{
    static const int latency = SignalChain().latencySamples (true);
    return latency;
}

TEST (HighQuality, LatencyIsWholeAndTheSameAtEveryRate)
{
    SignalChain chain;
    EXPECT_EQ (chain.latencySamples (false), 0);
    EXPECT_GT (chain.latencySamples (true), 0);
    for (const double sr : { 44100.0, 96000.0 })
    {
        chain.prepare (sr, 512, withHq ({}));
        EXPECT_EQ (chain.latencySamples (true), hqLatency()) << sr;
    }
}

TEST (HighQuality, AFullyDryMixIsTheInputDelayedExactly)
{
    ChainInputs dry = allStagesInputs();
    dry.params.globalMix = 0.0f;
    ChainInputs bypassed = allStagesInputs();
    bypassed.params.bypassOn = 1.0f;

    const auto x = makeProgramMaterial (rate, 0.5);
    for (const auto& in : { dry, bypassed })
    {
        const auto y = render (x, withHq (in));
        const auto latency = (size_t) hqLatency();
        for (size_t i = 0; i < latency; ++i)
            ASSERT_EQ (y.left[i], 0.0f) << i;
        for (size_t i = latency; i < y.left.size(); ++i)
        {
            ASSERT_EQ (y.left[i], x.left[i - latency]) << i;
            ASSERT_EQ (y.right[i], x.right[i - latency]) << i;
        }
    }
}

TEST (HighQuality, MonoIsTheLeftChannelOfStereo)
{
    const auto x = makeProgramMaterial (rate, 0.5);
    const auto in = withHq (allStagesInputs());
    const auto stereo = render (x, in);

    SignalChain chain;
    chain.prepare (rate, 512, in);
    auto mono = x.left;
    runMono (chain, mono, 300, in);
    EXPECT_EQ (mono, stereo.left);
}

// Below 1 kHz and at moderate drive nothing folds back, so HQ must give the designed sound, late
// by the latency: dry and wet alike, at every mix, with the phase delay and polarity as set.
TEST (HighQuality, LowProgramIsTheStandardOutputDelayedByTheLatency)
{
    struct Setting
    {
        const char* name;
        ChainInputs inputs;
    };
    auto wetOnly = allStagesInputs();
    wetOnly.params.globalMix = 100.0f;
    auto delayedInverted = allStagesInputs();
    delayedInverted.params.msDelayForPhase = 3.5f;
    delayedInverted.params.wetPolarity = 1.0f;
    auto resonant = allStagesInputs();
    resonant.params.bassAmplitude = 100.0f;
    resonant.params.bassFrequency = 30.0f;
    resonant.settings.bassResoPostDrive = false;
    const Setting settings[] { { "defaults", {} }, { "all stages, 50 % mix", allStagesInputs() }, { "all stages, wet only", wetOnly },
                               { "3.5 ms and inverted", delayedInverted }, { "resonance first at 30 Hz", resonant } };

    const auto x = lowProgram (2.0);
    const auto latency = (size_t) hqLatency();
    for (const auto& s : settings)
    {
        const auto standard = render (x, s.inputs);
        const auto hq = render (x, withHq (s.inputs));
        double error = 0.0, power = 0.0;
        for (size_t i = 24000; i < standard.left.size(); ++i)
            for (const auto* pair : { &standard.left, &standard.right })
            {
                const auto& other = pair == &standard.left ? hq.left : hq.right;
                const auto reference = (double) (*pair)[i - latency];
                error += ((double) other[i] - reference) * ((double) other[i] - reference);
                power += reference * reference;
            }
        const auto db = 10.0 * std::log10 (error / power);
        EXPECT_LT (db, -40.0) << s.name;
        std::cout << "[ hq ] " << s.name << ": " << db << " dB from the delayed standard output\n";
    }
}

// Hard settings through which a 5.17 kHz tone at -12 dBFS folds back strongly at 48 kHz.
TEST (HighQuality, FoldBackDropsByMoreThan40Decibels)
{
    ChainInputs crunchy; // the LOW and HI drive of "Live Bass Crunchy"
    auto& c = crunchy.params;
    c.bassAmplitude = 49.85f;
    c.bassDrive = 49.87f;
    c.bassFrequency = 69.65f;
    c.clipMode = 1.0f;
    c.headroom = 0.7f;
    c.mainDriveFrequency = 3320.0f;
    c.mainDriveQ = 100.0f;
    c.mainDriveSaturation = 92.35f;
    c.outputGain = -16.0f;
    c.tol = 17.1f;
    ChainInputs hiBand; // the HI band driven hard at 3 kHz
    hiBand.params.mainDriveFrequency = 3000.0f;
    hiBand.params.mainDriveSaturation = 90.0f;

    const auto tone = sine (5170.0, rate, (int) rate * 3, 0.25f);
    StereoSignal x { tone, tone };
    for (const auto& in : { crunchy, hiBand })
    {
        const auto measure = [&] (bool hq)
        {
            const auto y = render (x, withHq (in, hq));
            return measure::measureFoldBack ({ y.left.begin() + (long) rate, y.left.end() }, rate, 5170.0).dbc;
        };
        const auto off = measure (false), on = measure (true);
        std::cout << "[ hq ] fold-back " << off << " dBc, with HQ " << on << " dBc\n";
        EXPECT_GT (off, -60.0) << "the setting folds back";
        EXPECT_LT (on, off - 40.0);
        EXPECT_LT (on, -80.0);
    }
}

// The largest step between neighbouring samples after the first block.
double largestStep (const StereoSignal& y)
{
    double largest = 0.0;
    for (const auto* channel : { &y.left, &y.right })
        for (size_t i = 512; i < channel->size(); ++i)
            largest = std::max (largest, (double) std::abs ((*channel)[i] - (*channel)[i - 1]));
    return largest;
}

// The limiter holds its ceiling at four times the rate, but the down-sampler reshapes the peaks;
// the HQ route holds the ceiling again at the host's rate, so both routes end at the same ceiling.
TEST (HighQuality, TheLimiterCeilingHoldsAfterTheDownSampler)
{
    const auto program = makeProgramMaterial (rate, 3.0, 0.9f, 7);
    for (const float mode : { 1.0f, 2.0f }) // SAFE, AGGRO
    {
        SCOPED_TRACE (mode);
        auto in = allStagesInputs();
        in.params.inputGain = 18.0f;
        in.params.mainDriveSaturation = 80.0f;
        in.params.globalMix = 100.0f;
        in.params.msDelayForPhase = 0.0f;
        in.params.clipMode = mode;

        for (const bool hq : { false, true })
        {
            const auto out = render (program, withHq (in, hq));
            float peak = 0.0f;
            for (int i = 0; i < out.size(); ++i)
                peak = std::max ({ peak, std::abs (out.left[(size_t) i]), std::abs (out.right[(size_t) i]) });
            EXPECT_LE (peak, Limiter::ceiling) << (hq ? "HQ" : "standard");
            EXPECT_GT (peak, 0.9f) << "the material reaches the limiter";
        }
    }
}

TEST (HighQuality, SwitchingDuringPlaybackStepsNoMoreThanTheSignal)
{
    // On, off, on again while the fade runs, off: once on the wet path alone, once in a mix.
    auto wetOnly = allStagesInputs();
    wetOnly.params.globalMix = 100.0f;
    const auto x = lowProgram (3.0);
    for (const auto& in : { wetOnly, allStagesInputs() })
    {
        const auto switched = renderScheduled (x, [&] (int block) {
            const bool on = (block >= 40 && block < 120) || (block >= 121 && block < 200);
            return withHq (in, on);
        });
        const auto own = std::max (largestStep (render (x, in)), largestStep (render (x, withHq (in))));
        std::cout << "[ hq ] largest step switching " << largestStep (switched) << ", without " << own << "\n";
        EXPECT_LT (largestStep (switched), 1.02 * own);
    }
}
} // namespace
} // namespace tolvar
