// Target curves of every smoothed control and the filter update thresholds.
#include "ChainTestHelpers.h"

#include "dsp/ControlTargets.h"
#include "dsp/FilterBank.h"

#include <gtest/gtest.h>

#include <limits>

namespace tolvar
{
namespace
{
using namespace targets;

TEST (ControlTargets, LowBand)
{
    EXPECT_FLOAT_EQ (lowDriveDb (0.0f), 0.0f);
    // The drive curve is not linear: 12 dB at the midpoint and 42 dB at the top.
    EXPECT_FLOAT_EQ (lowDriveDb (50.0f), 12.0f);
    EXPECT_FLOAT_EQ (lowDriveDb (100.0f), 42.0f);
    EXPECT_FLOAT_EQ (lowCompensationDb (50.0f), -4.5f);
    // Compensation is linear, -0.09 dB per unit, so it is -4.5 dB at 50 and -9 dB at 100.
    EXPECT_FLOAT_EQ (lowCompensationDb (100.0f), -9.0f);
    EXPECT_NEAR (lowResonanceQ (100.0f), 7.07f, 1.0e-5f);
    EXPECT_FLOAT_EQ (lowResonanceQ (0.0f), 0.707f);
    EXPECT_FLOAT_EQ (lowPeakDb (100.0f), 6.0f);
    EXPECT_FLOAT_EQ (lowTrimDb (100.0f), -2.0f);
    // The frequency is clamped to the range 10 to 240 Hz.
    EXPECT_FLOAT_EQ (lowFrequency (5.0f), 10.0f);
    EXPECT_FLOAT_EQ (lowFrequency (300.0f), 240.0f);
    EXPECT_FLOAT_EQ (lowBandPassQ (-1.0f), 0.4f);
    EXPECT_FLOAT_EQ (lowBandPassQ (12.0f), 0.4f);
    // The Q holds at 0.4 up to 12 dB of drive and at 1.0 from 24 dB upwards; 18 dB lies halfway
    // and gives 0.7, which matches a linear ramp between those two points.
    EXPECT_FLOAT_EQ (lowBandPassQ (18.0f), 0.7f);
    EXPECT_FLOAT_EQ (lowBandPassQ (24.0f), 1.0f);
    EXPECT_FLOAT_EQ (lowBandPassQ (42.0f), 1.0f);
}

TEST (ControlTargets, HiBand)
{
    EXPECT_FLOAT_EQ (hiQ (0.0f), 2.3f);
    EXPECT_FLOAT_EQ (hiQ (50.0f), 0.707f);
    // Q runs from 2.3 down to 0.23, a tenfold span, and passes through 0.707 at 50.
    EXPECT_FLOAT_EQ (hiQ (100.0f), 0.23f);
    EXPECT_FLOAT_EQ (hiDriveDb (50.0f), 16.0f);
    EXPECT_FLOAT_EQ (hiDriveDb (100.0f), 54.0f);
    EXPECT_FLOAT_EQ (hiCompensationDb (50.0f), -6.0f);
    EXPECT_FLOAT_EQ (hiCompensationDb (100.0f), -12.0f);
    // The upper clamp is 0.45 of the sample rate (0.45 × 44100 = 19845), and the lower clamp is 20
    // Hz.
    EXPECT_FLOAT_EQ (hiFrequency (20000.0f, 44100.0f), 19845.0f);
    EXPECT_FLOAT_EQ (hiFrequency (10.0f, 44100.0f), 20.0f);
}

TEST (ControlTargets, HeadroomPairAddsUpToZero)
{
    EXPECT_FLOAT_EQ (headroomPreDb (0.5f), -12.0f);
    EXPECT_FLOAT_EQ (headroomPostDb (0.5f), 12.0f);
    EXPECT_FLOAT_EQ (headroomPreDb (0.0f), 24.0f);
    EXPECT_FLOAT_EQ (headroomPostDb (0.0f), -24.0f);
    EXPECT_FLOAT_EQ (headroomPreDb (1.0f), -36.0f);
    EXPECT_FLOAT_EQ (headroomPostDb (1.0f), 36.0f);
    // The pre and post gains must cancel at every setting, so headroom moves the drive point
    // without changing the overall level.
    for (float h = 0.0f; h <= 1.0f; h += 0.01f)
        EXPECT_NEAR (headroomPreDb (h) + headroomPostDb (h), 0.0f, 1.0e-5f);
}

TEST (ControlTargets, GainsMixPolarityDelayAndLimiter)
{
    EXPECT_FLOAT_EQ (gainFactor (0.0f), 1.0f);
    // At -100 dB the factor must be zero within float tolerance; 10^(-5) would fail that
    // comparison.
    EXPECT_FLOAT_EQ (gainFactor (-100.0f), 0.0f);
    // 10^(6/20) ≈ 1.99526.
    EXPECT_NEAR (gainFactor (6.0f), 1.99526f, 1.0e-5f);
    // With bypass on, the wet share is 0 whatever the mix; otherwise it is mix / 100.
    EXPECT_FLOAT_EQ (wetMix (1.0f, 100.0f), 0.0f);
    EXPECT_FLOAT_EQ (wetMix (0.0f, 37.0f), 0.37f);
    EXPECT_FLOAT_EQ (wetPolarity (1.0f), -1.0f);
    EXPECT_FLOAT_EQ (wetPolarity (0.0f), 1.0f);
    // Milliseconds × rate / 1000 are clamped to the given maximum: 6 ms at 48 kHz is exactly 288,
    // 0.01 ms gives a fractional 0.48, and 9 ms (432) is clamped to 288.
    EXPECT_FLOAT_EQ (delaySamples (6.0f, 48000.0f, 288), 288.0f);
    EXPECT_FLOAT_EQ (delaySamples (0.01f, 48000.0f, 288), 0.48f);
    EXPECT_FLOAT_EQ (delaySamples (9.0f, 48000.0f, 288), 288.0f);
    EXPECT_EQ (limiterModeIndex (2.0f), 2);
    EXPECT_FLOAT_EQ (limiterAmount (0.0f), 0.0f);
    EXPECT_FLOAT_EQ (limiterAmount (1.0f), 1.0f);
    EXPECT_FLOAT_EQ (limiterAmount (2.0f), 1.0f);
}

TEST (FilterUpdater, RedesignsOnlyBeyondEachThreshold)
{
    struct Case
    {
        // A pointer to a member lets a single loop apply the same threshold sequence to each
        // field.
        float FilterInputs::*member;
        float threshold;
    };
    const Case cases[] {
        { &FilterInputs::sampleRate, 0.5f },        { &FilterInputs::lowFrequency, 0.05f },
        { &FilterInputs::lowDriveDb, 0.01f },       { &FilterInputs::lowResonanceQ, 0.005f },
        { &FilterInputs::lowPeakDb, 0.01f },        { &FilterInputs::hiFrequency, 0.1f },
        { &FilterInputs::hiQ, 0.005f },             { &FilterInputs::gritFreqLimit, 0.1f },
        { &FilterInputs::gritHighPassRatio, 0.0005f }, { &FilterInputs::gritLowPassRatio, 0.0005f },
    };

    for (const auto& c : cases)
    {
        FilterBank bank;
        FilterUpdater updater;
        auto in = testing::defaultFilterInputs (48000.0f);
        EXPECT_TRUE (updater.update (in, bank)); // first update always runs
        EXPECT_FALSE (updater.update (in, bank));

        const auto base = in.*c.member;
        // A move of 0.8 of the threshold stays within it, so no redesign happens.
        in.*c.member = base + 0.8f * c.threshold;
        EXPECT_FALSE (updater.update (in, bank)) << c.threshold;
        in.*c.member = base + 1.6f * c.threshold; // 1.6 from the cache, which was not moved
        EXPECT_TRUE (updater.update (in, bank)) << c.threshold;
        // This value is only 0.7 of the threshold from the cached 1.6, so it stays within it.
        in.*c.member = base + 1.6f * c.threshold - 0.9f * c.threshold;
        EXPECT_FALSE (updater.update (in, bank)) << c.threshold;
        // The two redesigns are the first update and the update at 1.6.
        EXPECT_EQ (updater.redesignCount(), 2u);
    }
}

TEST (FilterUpdater, NonFiniteValuesAlwaysRedesign)
{
    FilterBank bank;
    FilterUpdater updater;
    auto in = testing::defaultFilterInputs (48000.0f);
    updater.update (in, bank);
    in.hiQ = std::numeric_limits<float>::quiet_NaN();
    // Any comparison with NaN is false, yet the update must still redesign.
    EXPECT_TRUE (updater.update (in, bank));
    in.hiQ = 0.707f;
    EXPECT_TRUE (updater.update (in, bank)); // the cached value was NaN
    EXPECT_FALSE (updater.update (in, bank));
    // After invalidate, the next update redesigns even with unchanged inputs.
    updater.invalidate();
    EXPECT_TRUE (updater.update (in, bank));
}
} // namespace
} // namespace tolvar
