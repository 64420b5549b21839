// Each stage alone, against its designed numbers.
#include "ChainTestHelpers.h"

#include "dsp/Biquad.h"
#include "dsp/ControlTargets.h"
#include "dsp/DriftStage.h"
#include "dsp/DrivenBand.h"
#include "dsp/FastMath.h"
#include "dsp/FilterBank.h"
#include "dsp/GritStage.h"
#include "dsp/Limiter.h"
#include "dsp/LowResonance.h"
#include "dsp/MeterLevels.h"
#include "dsp/Transformer.h"
#include "dsp/WetDelay.h"

#include <gtest/gtest.h>

#include <random>

namespace tolvar
{
namespace
{
using namespace testing;
using simd::F4;

// Runs the sample-rate-only designs before the parameter-driven ones. Every test builds its bank
// this way, so both passes have run before any set is read.
FilterBank makeBank (const FilterInputs& in)
{
    FilterBank bank;
    bank.designStatic (in.sampleRate);
    bank.designDynamic (in);
    return bank;
}

// Compares against JUCE's normalised coefficient order b0, b1, b2, a1, a2 with exact float
// equality, not a tolerance. It also requires the set to be on the float path, so any set that
// switched to double fails here.
void expectSetEquals (const CoefficientSet& set, const juce::dsp::IIR::Coefficients<float>& juceSet)
{
    const auto* c = juceSet.coefficients.begin();
    EXPECT_FALSE (set.precise);
    EXPECT_EQ (set.b0, c[0]);
    EXPECT_EQ (set.b1, c[1]);
    EXPECT_EQ (set.b2, c[2]);
    EXPECT_EQ (set.a1, c[3]);
    EXPECT_EQ (set.a2, c[4]);
}

// Gain in dB of a stage on a quiet sine, measured on the second half of 1 s.
template <typename Stage>
double sineGainDb (double frequency, double sampleRate, Stage&& stage)
{
    // One second of samples. The 1e-3 amplitude keeps saturating stages close to linear. Measuring
    // RMS only from n/2 to n skips the filters' start-up transient. For example, an output RMS
    // half the input's gives about -6.02 dB.
    const int n = (int) sampleRate;
    const auto in = sine (frequency, sampleRate, n, 1.0e-3f);
    std::vector<float> out ((size_t) n);
    for (int i = 0; i < n; ++i)
        out[(size_t) i] = simd::lane0 (stage (simd::make (in[(size_t) i], in[(size_t) i])));
    return 20.0 * std::log10 (rms (out, (size_t) n / 2, (size_t) n) / rms (in, (size_t) n / 2, (size_t) n));
}

// ---------------------------------------------------------------------------------------------
// Biquads and the coefficient bank

TEST (Biquad, EachLaneIsBitIdenticalToJuceFilter)
{
    // Fixed seed, so a failing sample index reproduces on every run.
    std::mt19937 rng (3);
    std::uniform_real_distribution<float> dist (-1.0f, 1.0f);
    using C = juce::dsp::IIR::Coefficients<float>;
    const juce::dsp::IIR::Coefficients<float>::Ptr designsToTry[] {
        C::makeHighPass (48000.0, 20.0f, 0.7f), C::makeBandPass (44100.0, 50.0f, 0.4f),
        C::makePeakFilter (96000.0, 120.0f, 1.0f, 2.0f), C::makeLowPass (48000.0, 325.0f, 0.707f),
    };
    // The same four designs from the project's own design functions, as six raw values each. They
    // must reduce to exactly the JUCE coefficients above.
    const std::array<float, 6> raw[] {
        designs::highPass<float> (48000.0, 20.0, 0.7), designs::bandPass<float> (44100.0, 50.0, 0.4),
        designs::peak<float> (96000.0, 120.0, 1.0, 2.0), designs::lowPass<float> (48000.0, 325.0, 0.707),
    };

    for (size_t d = 0; d < 4; ++d)
    {
        CoefficientSet set;
        set.assign (raw[d]);
        expectSetEquals (set, *designsToTry[d]);

        StereoBiquad biquad;
        biquad.bind (set);
        juce::dsp::IIR::Filter<float> left (designsToTry[d]), right (designsToTry[d]);
        // Each lane is checked against its own JUCE filter with ASSERT_EQ, so the stereo biquad
        // must round exactly like JUCE's scalar code on every one of the 20000 samples.
        for (int i = 0; i < 20000; ++i)
        {
            const auto l = dist (rng), r = dist (rng);
            const auto y = biquad.process (simd::make (l, r));
            ASSERT_EQ (simd::lane0 (y), left.processSample (l)) << "design " << d << " sample " << i;
            ASSERT_EQ (simd::lane1 (y), right.processSample (r)) << "design " << d << " sample " << i;
        }
    }
}

TEST (Biquad, BankSetsAreJuceDesignsAtTheDefaults)
{
    // Default inputs at 48 kHz. The expected designs below list the default frequencies and Qs the
    // bank must produce.
    const auto bank = makeBank (defaultFilterInputs (48000.0f));
    using C = juce::dsp::IIR::Coefficients<float>;
    expectSetEquals (bank.hp20, *C::makeHighPass (48000.0, 20.0f, 0.7f));
    expectSetEquals (bank.hp12, *C::makeHighPass (48000.0, 12.0f, 0.707f));
    expectSetEquals (bank.gritHp12, *C::makeHighPass (48000.0, 12.0f, 0.707f));
    expectSetEquals (bank.topLowPass, *C::makeLowPass (48000.0, 20000.0f, 0.7f));
    expectSetEquals (bank.lowBandPass, *C::makeBandPass (48000.0, 50.0f, 0.4f));
    expectSetEquals (bank.hiBandPass, *C::makeBandPass (48000.0, 2000.0f, 0.707f));
    expectSetEquals (bank.lowResonantHighPass, *C::makeHighPass (48000.0, 50.0f, 0.707f));
    expectSetEquals (bank.lowPeak, *C::makePeakFilter (48000.0, 50.0f, 1.0f, 1.0f));
    // Grit at bassFrequency 50 with the default tuning: f_g 50 Hz, high-pass 62.5 Hz, low-pass 325 Hz.
    expectSetEquals (bank.gritBandPass, *C::makeBandPass (48000.0, 50.0f, 1.2f));
    // 62.5 Hz and 325 Hz are 1.25 and 6.5 times the 50 Hz grit frequency.
    expectSetEquals (bank.gritHighPass, *C::makeHighPass (48000.0, 62.5f, 0.707f));
    expectSetEquals (bank.gritLowPass, *C::makeLowPass (48000.0, 325.0f, 0.707f));

    // The top low-pass sits at 0.49 x sampleRate below 40.8 kHz.
    FilterBank low;
    // Only the static pass runs here, since the top low-pass depends only on the rate. 0.49 x
    // 32000 = 15680 Hz. At 48 kHz, 0.49 x 48000 = 23520 would exceed 20 kHz, so 20 kHz is kept.
    // The crossover rate is 20000 / 0.49 ≈ 40.8 kHz.
    low.designStatic (32000.0);
    expectSetEquals (low.topLowPass, *C::makeLowPass (32000.0, 15680.0f, 0.7f));
}

TEST (Biquad, LowResonanceAt10HzAnd192kHzFallsBackToDoubleAndStaysStable)
{
    // The fault: JUCE's float design of the resonant high-pass at 10 Hz and 192 kHz has a pole
    // on or outside the unit circle.
    for (const float q : { 0.707f, 7.07f })
    {
        // Both the mild and the resonant Q give an unstable float design, so the fallback cannot
        // depend on Q alone.
        const auto raw = designs::highPass<float> (192000.0, 10.0, q);
        CoefficientSet plain;
        plain.assign (raw);
        EXPECT_FALSE (CoefficientSet::isStable (plain.a1, plain.a2)) << "Q " << q;
    }

    auto in = defaultFilterInputs (192000.0f);
    in.lowFrequency = 10.0f;
    in.lowResonanceQ = 7.07f;
    in.lowPeakDb = 6.0f;
    const auto bank = makeBank (in);
    // The bank must flag the set as precise and keep its double feedback coefficients pa1 and pa2
    // inside the stable region.
    EXPECT_TRUE (bank.lowResonantHighPass.precise);
    EXPECT_TRUE (CoefficientSet::isStable (bank.lowResonantHighPass.pa1, bank.lowResonantHighPass.pa2));

    // The impulse response decays.
    StereoBiquad hp;
    hp.bind (bank.lowResonantHighPass);
    double late = 0.0;
    // Four seconds of impulse response on lane 0. Every sample must be finite, and the largest
    // magnitude after three seconds must be below 1e-4.
    for (int i = 0; i < 192000 * 4; ++i)
    {
        const auto y = simd::lane0 (hp.process (simd::make (i == 0 ? 1.0f : 0.0f, 0.0f)));
        ASSERT_TRUE (std::isfinite (y));
        if (i > 192000 * 3)
            late = std::max (late, (double) std::abs (y));
    }
    EXPECT_LT (late, 1.0e-4);
}

TEST (Biquad, EverySetIsStableAndFloatAt44And48kHzForEveryParameterValue)
{
    // The rates above 50 kHz may go precise, but they must still be stable.
    for (const double sr : { 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 })
    {
        // 0.25 Hz steps from 10 Hz up to 29.75 Hz, then 2 Hz steps from 30 to 240 Hz. That makes
        // 186 frequencies, and with 5 x 3 x 3 control values gives 8370 banks per rate.
        for (float f = 10.0f; f <= 240.0f; f += f < 30.0f ? 0.25f : 2.0f)
            for (const float amp : { 0.0f, 25.0f, 50.0f, 75.0f, 100.0f })
                for (const float drive : { 0.0f, 50.0f, 100.0f })
                    for (const float limit : { 10.0f, 180.0f, 500.0f })
                    {
                        auto in = defaultFilterInputs ((float) sr);
                        in.lowFrequency = f;
                        in.lowResonanceQ = targets::lowResonanceQ (amp);
                        in.lowPeakDb = targets::lowPeakDb (amp);
                        in.lowDriveDb = targets::lowDriveDb (drive);
                        // Ties the HI frequency to the LOW one: 10 Hz gives 800 Hz and 240 Hz
                        // gives 19.2 kHz, so the top of the band-pass range is covered too.
                        in.hiFrequency = f * 80.0f;
                        in.hiQ = targets::hiQ (amp);
                        in.gritFreqLimit = limit;
                        // The two larger limits, 180 and 500, pair with wide grit ratios (2 and
                        // 10). The 10 Hz limit pairs with narrow ratios (0.5 and 3).
                        in.gritHighPassRatio = limit > 100 ? 2.0f : 0.5f;
                        in.gritLowPassRatio = limit > 100 ? 10.0f : 3.0f;
                        const auto bank = makeBank (in);
                        for (const auto* set : { &bank.hp20, &bank.hp12, &bank.topLowPass, &bank.lowBandPass,
                                                 &bank.lowResonantHighPass, &bank.lowPeak, &bank.hiBandPass,
                                                 &bank.gritBandPass, &bank.gritHp12, &bank.gritHighPass, &bank.gritLowPass })
                        {
                            // A precise set is judged by its double feedback pair, because that is
                            // the pair it runs with. A float set is judged by its float pair.
                            const bool stable = set->precise ? CoefficientSet::isStable (set->pa1, set->pa2)
                                                             : CoefficientSet::isStable (set->a1, set->a2);
                            ASSERT_TRUE (stable) << sr << " Hz, f " << f;
                            // Below 50 kHz, which covers 44.1 and 48 kHz, no set may fall back to
                            // double, whatever the parameters.
                            if (sr < 50000.0)
                            {
                                ASSERT_FALSE (set->precise) << "float processing must stay at " << sr << " Hz, f " << f;
                            }
                        }
                    }
    }
}

TEST (Biquad, StateCarriesOverWhenASetChangesPrecision)
{
    // A set that turns precise mid-stream continues from the float state, and back.
    CoefficientSet set;
    // The biquad binds the set itself, so reassigning the set below changes the coefficients of
    // the running filter.
    set.assign (designs::lowPass<float> (48000.0, 100.0, 0.707));
    StereoBiquad a, b;
    a.bind (set);
    // 100 samples of DC into a 100 Hz low-pass build up a non-zero state. A restart from zero
    // would give an output far from `before`, outside the 0.01 tolerance.
    for (int i = 0; i < 100; ++i)
        a.process (simd::make (1.0f, -1.0f));
    const auto before = simd::lane0 (a.process (simd::make (1.0f, -1.0f)));
    set.assignPrecise (designs::lowPass<double> (48000.0, 100.0, 0.707));
    const auto during = simd::lane0 (a.process (simd::make (1.0f, -1.0f)));
    EXPECT_NEAR (during, before, 0.01f); // continuous, not restarted from zero
    set.assign (designs::lowPass<float> (48000.0, 100.0, 0.707));
    const auto after = simd::lane0 (a.process (simd::make (1.0f, -1.0f)));
    EXPECT_NEAR (after, during, 0.01f);
    (void) b;
}

TEST (Biquad, DoubleStateFormIsTheDoubleTransposedFormToFloatRounding)
{
    // The HQ route's sets at four times 48 and 192 kHz, from the low poles close to 1 to the band
    // passes: each lane's output is b0 x + p1 of the plain double recursion, rounded to float.
    struct Case
    {
        const char* name;
        std::array<double, 6> raw;
    };
    const Case cases[] {
        { "high-pass 10 Hz, Q 7, at 768 kHz", designs::highPass<double> (768000.0, 10.0, 7.07) },
        { "low-pass 100 Hz at 192 kHz", designs::lowPass<double> (192000.0, 100.0, 0.707) },
        { "peak 60 Hz +12 dB at 192 kHz", designs::peak<double> (192000.0, 60.0, 2.0, 4.0) },
        { "band-pass 2 kHz at 192 kHz", designs::bandPass<double> (192000.0, 2000.0, 1.5) },
    };
    for (const auto& c : cases)
    {
        CoefficientSet set;
        // With designInDouble set, design calls the lambda with a value of each arithmetic type.
        // The lambda casts the raw double coefficients to that type.
        set.designInDouble = true;
        set.design ([&] (auto zero) {
            using T = decltype (zero);
            return std::array<T, 6> { (T) c.raw[0], (T) c.raw[1], (T) c.raw[2], (T) c.raw[3], (T) c.raw[4], (T) c.raw[5] };
        });
        StereoBiquad biquad;
        biquad.bind (set);

        std::mt19937 random (7);
        std::uniform_real_distribution<float> noise (-0.5f, 0.5f);
        // A reference transposed direct form II in plain double for each lane, run side by side
        // with the biquad.
        double s1[2] {}, s2[2] {}, worst = 0.0, largest = 0.0;
        for (int i = 0; i < 20000; ++i)
        {
            // Lane 0 gets a slow sine of 0.001 rad per sample plus noise, which drives the
            // near-unity low poles. Lane 1 gets noise alone.
            const float x[] { 0.5f * std::sin (0.001f * (float) i) + noise (random), noise (random) };
            // The doubleState template argument selects the double-state arithmetic explicitly,
            // instead of whatever the set's precision flag would choose.
            const auto y = biquad.process<BiquadArithmetic::doubleState> (simd::make (x[0], x[1]));
            const float out[] { simd::lane0 (y), simd::lane1 (y) };
            for (int ch = 0; ch < 2; ++ch)
            {
                const auto exact = set.pb0 * x[ch] + s1[ch];
                s1[ch] = set.pb1 * x[ch] - set.pa1 * exact + s2[ch];
                s2[ch] = set.pb2 * x[ch] - set.pa2 * exact;
                worst = std::max (worst, std::abs (out[ch] - exact));
                largest = std::max (largest, std::abs (exact));
            }
        }
        // The tolerance is relative once outputs exceed 1. Resonant cases such as Q 7 at 768 kHz
        // can produce large outputs, where float rounding alone exceeds 1e-6 absolute.
        EXPECT_LT (worst, 1.0e-6 * std::max (1.0, largest)) << c.name;
    }
}

// ---------------------------------------------------------------------------------------------
// Fast tanh

TEST (FastTanh, IsWithinAFewUlpOfStdTanh)
{
    double worstUlps = 0.0;
    float worstAt = 0.0f;
    for (int i = -2000000; i <= 2000000; ++i)
    {
        // About four million points spaced 5e-6 apart over -10..10.
        const float x = (float) i * 5.0e-6f; // -10 .. 10
        const float expected = std::tanh (x);
        const float got = fastmath::tanh (x);
        // The ulp is the float spacing just above |expected|. At x = 0 this is the smallest
        // denormal, so the fast tanh must return exactly 0 there to stay within the bound.
        const float ulp = std::nextafter (std::abs (expected), 2.0f) - std::abs (expected);
        const double ulps = std::abs ((double) got - expected) / ulp;
        if (ulps > worstUlps)
        {
            worstUlps = ulps;
            worstAt = x;
        }
    }
    // Small inputs must come back unchanged, as tanh(x) ≈ x to float precision. Large ones must
    // saturate to exactly ±1, including 7.9054.
    for (const float tiny : { 1.0e-30f, 1.0e-10f, 3.9e-4f, -2.0e-5f })
        EXPECT_EQ (fastmath::tanh (tiny), tiny);
    EXPECT_EQ (fastmath::tanh (100.0f), 1.0f);
    EXPECT_EQ (fastmath::tanh (-1.0e30f), -1.0f);
    EXPECT_EQ (fastmath::tanh (7.9054f), 1.0f);
    EXPECT_LE (worstUlps, 8.0) << "at " << worstAt;
    std::cout << "[ fast tanh ] worst error " << worstUlps << " ulp at x = " << worstAt << std::endl;
}

// ---------------------------------------------------------------------------------------------
// LOW band and HI band

TEST (LowBand, QuietFiftyHertzSineGainsAbout4Point9DbThroughTheDrive)
{
    const auto bank = makeBank (defaultFilterInputs (48000.0f));
    DrivenBand drive;
    drive.bind (bank, bank.lowBandPass);
    // The third gain is the mix. The LOW band must add a boosted band so that a 50 Hz sine at the
    // band centre rises by about 4.9 dB overall.
    const DrivenBand::Gains g { 1.0f, 1.0f, 1.0f }; // bassDrive 0, bassDriveAmount 1
    const auto db = sineGainDb (50.0, 48000.0, [&] (F4 x) { return drive.process (x, g); });
    EXPECT_NEAR (db, 4.9, 0.1);
}

TEST (LowBand, MixZeroIsAnExactPassThroughAndHoldsTheStates)
{
    const auto bank = makeBank (defaultFilterInputs (48000.0f));
    DrivenBand drive;
    drive.bind (bank, bank.lowBandPass);
    // A first gain of 10 would drive hard, but a third gain of 0 must bypass the band. The input
    // must come back bit-exact, and no biquad state may move from zero.
    const DrivenBand::Gains off { 10.0f, 1.0f, 0.0f };
    const auto x = sine (50.0, 48000.0, 4800, 0.5f);
    for (auto v : x)
        ASSERT_EQ (simd::lane0 (drive.process (simd::make (v, v), off)), v);
    for (auto* b : drive.biquads())
        EXPECT_EQ (simd::lane0 (b->s1), 0.0f);
}

TEST (LowBand, ResonanceIsAButterworthHighPassAtZeroAndTrimsAtFull)
{
    auto in = defaultFilterInputs (48000.0f);
    in.lowFrequency = 100.0f;
    const auto flat = makeBank (in);
    LowResonance reso;
    reso.bind (flat);
    // -3 dB at the LOW frequency.
    EXPECT_NEAR (sineGainDb (100.0, 48000.0, [&] (F4 x) { return reso.process (x, 1.0f); }), -3.01, 0.05);

    in.lowResonanceQ = targets::lowResonanceQ (100.0f);
    in.lowPeakDb = targets::lowPeakDb (100.0f);
    const auto full = makeBank (in);
    LowResonance resonant;
    resonant.bind (full);
    // The trim is passed as a linear factor, converted from dB by gainFactor.
    const auto trim = targets::gainFactor (targets::lowTrimDb (100.0f));
    // At f a high-pass of Q 7.07 gives +17 dB, the peak +6 dB, the trim -2 dB: +21 dB.
    EXPECT_NEAR (sineGainDb (100.0, 48000.0, [&] (F4 x) { return resonant.process (x, trim); }),
                 20.0 * std::log10 (7.07) + 6.0 - 2.0, 0.1);
}

TEST (HiBand, QuietTwoKilohertzSineGainsAboutSixDb)
{
    const auto bank = makeBank (defaultFilterInputs (48000.0f));
    DrivenBand hi;
    hi.bind (bank, bank.hiBandPass);
    const DrivenBand::Gains g { 1.0f, 1.0f, 1.0f };
    EXPECT_NEAR (sineGainDb (2000.0, 48000.0, [&] (F4 x) { return hi.process (x, g); }), 6.0, 0.1);

    DrivenBand off;
    off.bind (bank, bank.hiBandPass);
    // With the third gain at zero the HI band must give 0 dB to within 1e-9, that is, an exact
    // pass-through.
    EXPECT_NEAR (sineGainDb (2000.0, 48000.0, [&] (F4 x) { return off.process (x, { 1.0f, 1.0f, 0.0f }); }), 0.0, 1.0e-9);
}

TEST (HiBand, DrivenBandSaturates)
{
    const auto bank = makeBank (defaultFilterInputs (48000.0f));
    DrivenBand hi;
    hi.bind (bank, bank.hiBandPass);
    // 54 dB of drive and -12 dB compensation: the added band is bounded by 10^0.3 * 10^-0.6.
    const DrivenBand::Gains g { targets::gainFactor (54.0f), targets::gainFactor (-12.0f), 1.0f };
    const auto x = sine (2000.0, 48000.0, 48000, 0.5f);
    for (size_t i = 0; i < x.size(); ++i)
    {
        const auto y = simd::lane0 (hi.process (simd::make (x[i], x[i]), g));
        ASSERT_LE (std::abs (y - x[i]), std::pow (10.0f, 0.3f) * std::pow (10.0f, -0.6f) * 1.0001f);
    }
}

// ---------------------------------------------------------------------------------------------
// Grit

TEST (Grit, DriveAndAmountFollowTheDesign)
{
    // At a first argument of 0.5 the drive is 9 dB and the amount 0.5^1.1 x 1.1 ≈ 0.513. At 1.0
    // they are 22 dB and 1.1. At 0 the stage reports inactive.
    auto c = GritStage::computeControls (0.5f, 1.0f, 1.0f, 180.0f, 50.0f, 0.18f);
    EXPECT_NEAR (20.0f * std::log10 (c.drive), 9.0f, 1.0e-4f);
    EXPECT_NEAR (c.amount, std::pow (0.5f, 1.1f) * 1.1f, 1.0e-6f);
    EXPECT_NEAR (c.amount, 0.513f, 0.001f);

    c = GritStage::computeControls (1.0f, 1.0f, 1.0f, 180.0f, 50.0f, 0.18f);
    EXPECT_NEAR (20.0f * std::log10 (c.drive), 22.0f, 1.0e-4f);
    EXPECT_NEAR (c.amount, 1.1f, 1.0e-6f);

    c = GritStage::computeControls (0.0f, 1.0f, 1.0f, 180.0f, 50.0f, 0.18f);
    EXPECT_FALSE (c.isActive());

    // The weight falls linearly from 1 at the limit to 0 at 60 Hz above it: 180 gives 1, 210 gives
    // 0.5, 240 gives 0. Frequencies below a higher limit, such as 500, keep weight 1.
    EXPECT_FLOAT_EQ (GritStage::weight (180.0f, 180.0f), 1.0f);
    EXPECT_FLOAT_EQ (GritStage::weight (210.0f, 180.0f), 0.5f);
    EXPECT_FLOAT_EQ (GritStage::weight (240.0f, 180.0f), 0.0f);
    EXPECT_FLOAT_EQ (GritStage::weight (240.0f, 500.0f), 1.0f);
    EXPECT_FLOAT_EQ (GritStage::weight (10.0f, 500.0f), 1.0f);
    // A fifth argument of 240 with a 180 limit has weight 0. The controls come out inactive even
    // with the first argument at full.
    EXPECT_FALSE (GritStage::computeControls (1.0f, 4.0f, 4.0f, 180.0f, 240.0f, 0.18f).isActive());
}

TEST (Grit, FrequencyFollowsLimitAndLowFrequency)
{
    // In each case shown the result is the smaller of the limit and the LOW frequency, independent
    // of the 48 kHz rate.
    EXPECT_FLOAT_EQ (gritFrequency (180.0f, 50.0f, 48000.0f), 50.0f);
    EXPECT_FLOAT_EQ (gritFrequency (180.0f, 240.0f, 48000.0f), 180.0f);
    EXPECT_FLOAT_EQ (gritFrequency (500.0f, 240.0f, 48000.0f), 240.0f);
    EXPECT_FLOAT_EQ (gritFrequency (10.0f, 10.0f, 48000.0f), 10.0f);
}

TEST (Grit, ZeroBiasIsSymmetricAndTheDefaultBiasIsNot)
{
    const auto bank = makeBank (defaultFilterInputs (48000.0f));
    const auto x = sine (50.0, 48000.0, 9600, 0.7f);
    for (const float bias : { 0.0f, 0.18f })
    {
        // Two fresh stages with identical state, one fed v and one fed -v. Their outputs add to
        // zero exactly when the curve is odd-symmetric.
        GritStage pos, neg;
        pos.bind (bank);
        neg.bind (bank);
        const auto c = GritStage::computeControls (1.0f, 1.0f, 1.0f, 180.0f, 50.0f, bias);
        double asymmetry = 0.0;
        for (auto v : x)
        {
            const auto a = simd::lane0 (pos.process (simd::make (v, v), c));
            const auto b = simd::lane0 (neg.process (simd::make (-v, -v), c));
            asymmetry = std::max (asymmetry, (double) std::abs (a + b));
        }
        // Zero bias must cancel to exactly 0.0. The 0.18 bias must break the symmetry by more than
        // 1e-3.
        if (bias == 0.0f)
            EXPECT_EQ (asymmetry, 0.0);
        else
            EXPECT_GT (asymmetry, 1.0e-3);
    }
}

TEST (Grit, SilentStageAddsNothingAndHoldsItsStates)
{
    const auto bank = makeBank (defaultFilterInputs (48000.0f));
    GritStage grit;
    grit.bind (bank);
    // A first argument of 0 gives inactive controls. The stage must then output exact zeros, not
    // the input, and leave its filter states untouched.
    const auto off = GritStage::computeControls (0.0f, 1.0f, 1.0f, 180.0f, 50.0f, 0.18f);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ (simd::lane0 (grit.process (simd::make (0.5f, 0.5f), off)), 0.0f);
    for (auto* b : grit.biquads())
        EXPECT_EQ (simd::lane0 (b->s1), 0.0f);
}

// ---------------------------------------------------------------------------------------------
// Transformer, limiter and drift

TEST (Transformer, FollowsTheFormula)
{
    // k = 10^0.115 ≈ 1.30. The amount a blends linearly from x at 0 to tanh(kx)/k at 1.
    const auto k = std::pow (10.0f, 0.115f);
    for (const float x : { -3.0f, -0.5f, 0.0f, 0.1f, 0.8f, 4.0f })
        for (const float a : { 0.25f, 1.0f })
        {
            const auto expected = x + a * (std::tanh (k * x) / k - x);
            EXPECT_NEAR (simd::lane0 (Transformer::process (simd::splat (x), a)), expected, 1.0e-6f);
        }
    // The activity threshold lies between 1e-6 and 2e-6.
    EXPECT_FALSE (Transformer::isActive (1.0e-6f));
    EXPECT_TRUE (Transformer::isActive (2.0e-6f));
}

struct LimiterRig
{
    Limiter limiter;
    Limiter::Smoother amount, release;

    explicit LimiterRig (int mode, double sr = 48000.0)
    {
        // Both smoothers get a 23 ms ramp. Setting current and target together starts them
        // settled, so the first block runs at full amount and the mode's release.
        amount.reset (sr, (double) 0.023f);
        release.reset (sr, (double) 0.023f);
        amount.setCurrentAndTargetValue (mode != 0 ? 1.0f : 0.0f);
        release.setCurrentAndTargetValue (targets::limiterReleaseCoefficient (mode, (float) sr));
    }

    void run (std::vector<float>& l, std::vector<float>& r)
    {
        float* ch[] { l.data(), r.data() };
        // Limits both buffers in place, with stereo channel pointers and the vector length as the
        // block size.
        limiter.process (ch, 2, (int) l.size(), amount, release);
    }
};

TEST (Limiter, InstantAttackToThetaThen150MsRelease)
{
    LimiterRig rig (1);
    const auto theta = Limiter::threshold;
    // -0.01 dB is θ ≈ 0.99885.
    EXPECT_NEAR (20.0 * std::log10 ((double) theta), -0.01, 1.0e-6);

    std::vector<float> l (48000, 0.5f), r (48000, 0.5f);
    // One sample at 2.0 in a field of 0.5 drives the gain on that sample straight to θ/2.
    l[0] = 2.0f;
    rig.run (l, r);
    EXPECT_NEAR (l[0], theta, 2.0e-7f);
    EXPECT_LE (std::abs (l[0]), Limiter::ceiling);
    EXPECT_EQ (r[0], 0.5f); // channels are independent

    // Release: g(n) = 1 - (1 - theta/2) F^n, F = exp(-1 / (0.15 * 48000)).
    const double f = std::exp (-1.0 / 7200.0);
    // For example, at n = 7200, F^n = e^-1 ≈ 0.368, so g ≈ 1 - 0.5006 x 0.368 ≈ 0.816 and the
    // output is ≈ 0.408.
    for (const int n : { 1, 100, 7200, 20000 })
    {
        const double g = 1.0 - (1.0 - theta / 2.0) * std::pow (f, n);
        EXPECT_NEAR (l[(size_t) n], 0.5 * g, 2.0e-6) << n;
    }
}

TEST (Limiter, AggroReleasesIn10Ms)
{
    LimiterRig rig (2);
    std::vector<float> l (4800, 0.5f), r (4800, 0.5f);
    l[0] = 2.0f;
    rig.run (l, r);
    // Mode 2 releases over 480 samples, 10 ms at 48 kHz. At n = 480, F^n is e^-1, as in the slow
    // mode at 7200.
    const double f = std::exp (-1.0 / 480.0);
    EXPECT_NEAR (l[480], 0.5 * (1.0 - (1.0 - Limiter::threshold / 2.0) * std::pow (f, 480)), 2.0e-6);
}

TEST (Limiter, KeepsEveryOutputWithinThetaAndQuietSamplesReturnToUnityExactly)
{
    LimiterRig rig (1);
    std::mt19937 rng (11);
    // Gaussian input with a standard deviation of 2 forces frequent limiting. The right channel is
    // an inverted half-level copy, so the channels exceed θ at different samples.
    std::normal_distribution<float> loud (0.0f, 2.0f);
    std::vector<float> l (48000), r (48000);
    for (size_t i = 0; i < l.size(); ++i)
    {
        l[i] = loud (rng);
        r[i] = -l[i] * 0.5f;
    }
    rig.run (l, r);
    for (size_t i = 0; i < l.size(); ++i)
    {
        // The 2e-7 relative slack covers the float rounding of θ times the gain.
        ASSERT_LE (std::abs (l[i]), Limiter::threshold * (1.0f + 2.0e-7f)) << i;
        ASSERT_LE (std::abs (r[i]), Limiter::threshold * (1.0f + 2.0e-7f)) << i;
    }

    // Fault 4: after the release, quiet samples pass bit-exactly (the gain reaches 1).
    const auto quiet = sine (100.0, 48000.0, 48000 * 4, 0.25f);
    auto ql = quiet, qr = quiet;
    rig.run (ql, qr);
    EXPECT_EQ (rig.limiter.gain (0), 1.0f);
    EXPECT_EQ (rig.limiter.gain (1), 1.0f);
    for (size_t i = (size_t) 48000 * 3; i < quiet.size(); ++i)
        ASSERT_EQ (ql[i], quiet[i]) << i;
}

TEST (Limiter, SwitchingOffFadesOverTheRampThenResetsTheGains)
{
    LimiterRig rig (1);
    std::vector<float> l (100, 2.0f), r (100, 2.0f);
    rig.run (l, r);
    // 100 samples at 2.0 hold the gain near θ/2 ≈ 0.5.
    EXPECT_LT (rig.limiter.gain (0), 0.6f);

    rig.amount.setTargetValue (0.0f); // clipMode -> OFF: 23 ms = 1104 samples at 48 kHz
    std::vector<float> l2 (1103, 2.0f), r2 (1103, 2.0f);
    rig.run (l2, r2);
    // After 1103 of the 1104 ramp steps the amount is near 0 but not yet 0, so 2.0 comes out
    // slightly reduced.
    EXPECT_LT (l2.back(), 2.0f); // still partly active
    EXPECT_GT (l2.back(), 1.99f);

    std::vector<float> l3 (1, 2.0f), r3 (1, 2.0f);
    rig.run (l3, r3); // the last ramp step: amount 0
    std::vector<float> l4 (10, 2.0f), r4 (10, 2.0f);
    rig.run (l4, r4);
    // Once the amount has reached 0, the next block must reset the gains to 1 and pass 2.0
    // untouched.
    EXPECT_EQ (rig.limiter.gain (0), 1.0f);
    EXPECT_EQ (l4[0], 2.0f);
}

TEST (Limiter, ReleaseCoefficientFollowsModeAndRate)
{
    // Mode 1 at 48 kHz releases over 0.15 x 48000 = 7200 samples, and mode 2 at 44.1 kHz over 441
    // samples. Mode 0 uses the same coefficient as mode 1.
    EXPECT_FLOAT_EQ (targets::limiterReleaseCoefficient (1, 48000.0f), (float) std::exp (-1.0 / 7200.0));
    EXPECT_FLOAT_EQ (targets::limiterReleaseCoefficient (2, 44100.0f), (float) std::exp (-1.0 / 441.0));
    EXPECT_FLOAT_EQ (targets::limiterReleaseCoefficient (0, 48000.0f), (float) std::exp (-1.0 / 7200.0));
    Limiter lim;
    // releaseChanged takes the cached coefficient by reference. The first call always reports a
    // change. After that, a rate moved by 0.4 Hz reports no change, while 0.6 Hz or a new mode
    // does.
    float c = 0.0f;
    EXPECT_TRUE (lim.releaseChanged (1, 48000.0f, c));
    EXPECT_FALSE (lim.releaseChanged (1, 48000.4f, c));
    EXPECT_TRUE (lim.releaseChanged (1, 48000.6f, c));
    EXPECT_TRUE (lim.releaseChanged (2, 48000.6f, c));
}

TEST (Drift, TablesHaveThePropertiesOfPart2_4)
{
    const int expectedSignChanges[] { 14, 28 };
    for (int t = 0; t < 2; ++t)
    {
        const auto& table = DriftStage::table (t);
        const int n = DriftStage::tableSize;
        // Both tables have 2048 entries.
        ASSERT_EQ (n, 2048);
        double sum = 0.0;
        float peak = -2.0f, trough = 2.0f, maxStep = 0.0f, maxCurvature = 0.0f;
        int signChanges = 0;
        for (int i = 0; i < n; ++i)
        {
            // Indices wrap with modulo. This makes the first and second differences and the sign
            // count treat each table as one closed cycle.
            const auto a = table[(size_t) i], b = table[(size_t) ((i + 1) % n)], c = table[(size_t) ((i + 2) % n)];
            sum += a;
            peak = std::max (peak, a);
            trough = std::min (trough, a);
            maxStep = std::max (maxStep, std::abs (b - a));
            maxCurvature = std::max (maxCurvature, std::abs (c - 2.0f * b + a));
            // A sign change is counted between negative and non-negative. The wrap-around pair is
            // included, so a closed cycle always gives an even count.
            if ((a < 0.0f) != (b < 0.0f))
                ++signChanges;
        }
        EXPECT_EQ (peak, 1.0f) << "table " << t;                   // peak exactly 1.0
        EXPECT_LT (std::abs (sum / n), 1.0e-6) << "table " << t;     // zero mean
        EXPECT_EQ (signChanges, expectedSignChanges[t]) << "table " << t;
        EXPECT_LT (std::abs (table[0] - table[(size_t) n - 1]), 0.01f) << "table " << t; // smooth wrap
        EXPECT_LT (maxStep, 0.05f) << "table " << t;                 // smooth
        EXPECT_LT (maxCurvature, 0.005f) << "table " << t;
        EXPECT_NEAR (trough, t == 0 ? -0.878f : -0.794f, 0.02f) << "table " << t; // |min| < peak
    }
}

TEST (Drift, SilenceStaysExactlyZeroAndPhasesAdvancePerChannel)
{
    DriftStage drift;
    // Each channel starts from its own fixed phase.
    EXPECT_EQ (drift.phase (0), 0xCAFEBABEu);
    EXPECT_EQ (drift.phase (1), 0xFACE1234u);
    std::vector<float> l (1000, 0.0f), r (1000, 0.0f);
    float* ch[] { l.data(), r.data() };
    drift.process (ch, 2, 1000);
    for (size_t i = 0; i < l.size(); ++i)
    {
        ASSERT_EQ (l[i], 0.0f);
        ASSERT_EQ (r[i], 0.0f);
    }
    // Phases are unsigned 32-bit and step by 691 per sample on channel 0 and 839 on channel 1.
    // They wrap modulo 2^32 as they do here.
    EXPECT_EQ (drift.phase (0), 0xCAFEBABEu + 691u * 1000u);
    EXPECT_EQ (drift.phase (1), 0xFACE1234u + 839u * 1000u);

    // A channel count of 1 leaves channel 1's phase where it was.
    drift.process (ch, 1, 10); // mono: only channel 0 advances
    EXPECT_EQ (drift.phase (0), 0xCAFEBABEu + 691u * 1010u);
    EXPECT_EQ (drift.phase (1), 0xFACE1234u + 839u * 1000u);
}

TEST (Drift, MixesAGentleSaturation)
{
    DriftStage drift;
    auto l = sine (100.0, 48000.0, 4800, 0.5f);
    const auto original = l;
    float* ch[] { l.data() };
    drift.process (ch, 1, (int) l.size());
    const auto diff = maxAbsDifference (l, original);
    EXPECT_GT (diff, 1.0e-6);
    // The bound is 0.014 x 0.5 x 0.2 = 0.0014, and the difference must also exceed 1e-6, so the
    // drift is present but small.
    EXPECT_LT (diff, 0.014 * 0.5 * 0.2);
}

// ---------------------------------------------------------------------------------------------
// Wet delay and polarity, meters

struct DelayRig
{
    WetDelay delay;
    WetDelay::Smoother polarity, samples;

    DelayRig (double sr, float ms, float pol)
    {
        // Prepared for blocks of up to 512 samples. This also sets maxDelaySamples for the rate.
        delay.prepare (sr, 512);
        polarity.reset (sr, (double) 0.05f);
        // 50 ms ramp for polarity and 23 ms for delay. Both are set current and target at once, so
        // a rig starts with no ramp running.
        samples.reset (sr, (double) 0.023f);
        polarity.setCurrentAndTargetValue (pol);
        samples.setCurrentAndTargetValue (targets::delaySamples (ms, (float) sr, delay.maxDelaySamples()));
    }

    std::vector<float> impulse (int n)
    {
        std::vector<float> l ((size_t) n, 0.0f), r ((size_t) n, 0.0f);
        // A unit impulse on the left channel only. The right channel is processed but not
        // returned.
        l[0] = 1.0f;
        float* ch[] { l.data(), r.data() };
        delay.process (ch, 2, n, polarity, samples);
        return l;
    }
};

TEST (WetDelay, MaximumDelayFollowsTheSampleRate)
{
    // 6 ms of samples: 264.6 at 44.1 kHz comes out as 265. At 2 MHz the 12000 samples are capped
    // at 8192.
    EXPECT_EQ (targets::maxDelaySamples (44100.0), 265);
    EXPECT_EQ (targets::maxDelaySamples (48000.0), 288);
    EXPECT_EQ (targets::maxDelaySamples (96000.0), 576);
    EXPECT_EQ (targets::maxDelaySamples (192000.0), 1152);
    EXPECT_EQ (targets::maxDelaySamples (2000000.0), 8192);
}

TEST (WetDelay, SixMillisecondsAt48kHzIs288Samples)
{
    DelayRig rig (48000.0, 6.0f, 1.0f);
    const auto out = rig.impulse (400);
    for (int i = 0; i < 400; ++i)
        ASSERT_EQ (out[(size_t) i], i == 288 ? 1.0f : 0.0f) << i;
}

TEST (WetDelay, HundredthOfAMillisecondIsInterpolated)
{
    // 0.01 ms at 48 kHz is 0.48 samples. Linear interpolation splits the impulse into 1 - 0.48 =
    // 0.52 and 0.48.
    DelayRig rig (48000.0, 0.01f, 1.0f);
    const auto out = rig.impulse (4);
    EXPECT_NEAR (out[0], 0.52f, 1.0e-6f);
    EXPECT_NEAR (out[1], 0.48f, 1.0e-6f);
    EXPECT_EQ (out[2], 0.0f);
}

TEST (WetDelay, NeutralPassesBitExactlyAndPolarityInverts)
{
    DelayRig neutral (48000.0, 0.0f, 1.0f);
    auto l = sine (440.0, 48000.0, 512, 0.3f), r = l;
    const auto original = l;
    float* ch[] { l.data(), r.data() };
    neutral.delay.process (ch, 2, 512, neutral.polarity, neutral.samples);
    // Zero delay with polarity +1 must be bit-exact.
    EXPECT_EQ (l, original);

    DelayRig flipped (48000.0, 0.0f, -1.0f);
    // The buffers now hold the unchanged original from the neutral pass, so the flipped rig must
    // output its exact negation.
    flipped.delay.process (ch, 2, 512, flipped.polarity, flipped.samples);
    for (size_t i = 0; i < l.size(); ++i)
        ASSERT_EQ (l[i], -original[i]);
}

TEST (WetDelay, IsBitIdenticalToJuceDelayLineWhileDelayAndPolarityRamp)
{
    for (const double sr : { 44100.0, 96000.0 })
    {
        DelayRig rig (sr, 0.0f, 1.0f);
        juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear> line;
        const auto maxDelay = rig.delay.maxDelaySamples();
        // Eight samples of headroom above the largest delay the rig can request.
        line.setMaximumDelayInSamples (maxDelay + 8);
        line.prepare ({ sr, 512, 2 });
        line.reset();
        WetDelay::Smoother pol, del;
        pol.reset (sr, (double) 0.05f);
        del.reset (sr, (double) 0.023f);
        pol.setCurrentAndTargetValue (1.0f);
        del.setCurrentAndTargetValue (0.0f);

        std::mt19937 rng (9);
        std::uniform_real_distribution<float> dist (-1.0f, 1.0f);
        // Six delay targets, including the 0.01 ms fractional case and 0.0. Polarity flips on
        // blocks where block % 7 == 3, so the two ramps overlap in varying patterns across the 60
        // blocks.
        const float targetsMs[] { 6.0f, 0.01f, 2.5f, 3.3333f, 0.0f, 5.99f };
        for (int block = 0; block < 60; ++block)
        {
            const auto ms = targetsMs[block % 6];
            const auto flip = block % 7 == 3 ? -1.0f : 1.0f;
            // Both delay smoothers get the same target, so the rig and the reference step
            // identically.
            for (auto* s : { &rig.samples, &del })
                s->setTargetValue (targets::delaySamples (ms, (float) sr, maxDelay));
            rig.polarity.setTargetValue (flip);
            pol.setTargetValue (flip);

            std::vector<float> l (300), r (300);
            for (size_t i = 0; i < l.size(); ++i)
            {
                l[i] = dist (rng);
                r[i] = dist (rng);
            }
            auto el = l, er = r;
            float* ch[] { l.data(), r.data() };
            rig.delay.process (ch, 2, 300, rig.polarity, rig.samples);
            for (size_t i = 0; i < el.size(); ++i)
            {
                // The reference reads one value from each smoother per sample and clamps the delay
                // to 0..maxDelay. It pushes each channel's sample before popping it, so both
                // channels share a single delay and polarity value per sample.
                const auto p = pol.getNextValue();
                auto d = del.getNextValue();
                d = juce::jlimit (0.0f, (float) maxDelay, d);
                line.pushSample (0, el[i]);
                el[i] = p * line.popSample (0, d);
                line.pushSample (1, er[i]);
                er[i] = p * line.popSample (1, d);
            }
            ASSERT_EQ (l, el) << sr << " block " << block;
            ASSERT_EQ (r, er) << sr << " block " << block;
        }
    }
}

TEST (FastTanh, ScaledFormMatchesTanhOverTheDivisor)
{
    for (const float d : { 0.25f, 1.0f, 2.0f, 7.5f })
        for (float x = -12.0f; x <= 12.0f; x += 0.01f)
        {
            // tanhOver takes the divisor and its reciprocal separately. The tolerance is scaled by
            // 1/d, the same as the expected value.
            const auto got = simd::lane0 (fastmath::tanhOver (simd::splat (x), simd::splat (d), simd::splat (1.0f / d)));
            ASSERT_NEAR (got, std::tanh (x) / d, 1.0e-6f / d) << x << " / " << d;
        }
}

TEST (Meters, PublishPeakInDecibels)
{
    MeterLevels m;
    // The meter starts at -100 dB. Zero and 1e-12 are clamped to that floor rather than giving
    // -inf or -240 dB.
    EXPECT_EQ (m.levelDb[0].load(), -100.0f);
    m.publish (0, 0.0f);
    EXPECT_EQ (m.levelDb[0].load(), -100.0f);
    m.publish (0, 1.0e-12f);
    EXPECT_EQ (m.levelDb[0].load(), -100.0f);
    m.publish (1, 1.0f);
    EXPECT_EQ (m.levelDb[1].load(), 0.0f);
    m.publish (1, 0.5f);
    // 20 log10(0.5) ≈ -6.0206 dB.
    EXPECT_NEAR (m.levelDb[1].load(), -6.0206f, 1.0e-4f);
    // The test compiles only where atomic float and int are lock-free on the platform.
    static_assert (std::atomic<float>::is_always_lock_free);
    static_assert (std::atomic<int>::is_always_lock_free);
}
} // namespace
} // namespace tolvar
