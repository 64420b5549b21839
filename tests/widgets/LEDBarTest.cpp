// The output meter: layout, ballistics, partial LEDs and the fall when blocks stop arriving.

#include "widgets/LEDBar.h"
#include "widgets/Palette.h"

#include <gtest/gtest.h>

namespace tolvar
{
namespace
{
// The meter reads levels by reference and asks the lambda for the channel count on each use, so
// tests can change both between ticks.
class LEDBarTest : public ::testing::Test
{
protected:
    // The layout numbers in the tests assume 48 by 272.
    LEDBarTest() { meter.setSize (48, 272); }

    // One processed block at the given level followed by one meter tick.
    void blockAndTick (float leftDb, float rightDb)
    {
        levels.levelDb[0] = leftDb;
        levels.levelDb[1] = rightDb;
        // The counter is how the meter tells a new block from a gap; a tick without it counts
        // toward the fall.
        ++levels.updateCount;
        meter.step();
    }

    void settleAt (float db, int ticks = 60)
    {
        for (int i = 0; i < ticks; ++i)
            blockAndTick (db, db);
    }

    MeterLevels levels;
    int channels = 2;
    // Declared after levels and channels, so both exist when the meter is constructed.
    LEDBar meter { levels, [this] { return channels; } };
};

// LEDs are 17 pixels with an 18.5 pitch, nine high in 8 × 18.5 + 17 = 165 pixels; centred in 272
// the top is (272 − 165) / 2 = 53.5, and the two columns span 35.5 of 48, so the left one starts
// at 6.25.
TEST_F (LEDBarTest, LaysOutTwoCentredColumnsWithLedZeroAtTheBottom)
{
    EXPECT_EQ (meter.ledBounds (0, 8), juce::Rectangle<float> (6.25f, 53.5f, 17.0f, 17.0f));
    EXPECT_EQ (meter.ledBounds (1, 8), juce::Rectangle<float> (24.75f, 53.5f, 17.0f, 17.0f));
    EXPECT_EQ (meter.ledBounds (0, 0), juce::Rectangle<float> (6.25f, 53.5f + 8 * 18.5f, 17.0f, 17.0f));

    // With 1 pixel kept at each end, 85 pixels leave 83 for the 165-pixel column.
    meter.setSize (48, 85); // shorter than the nine LEDs: everything scales down
    const auto scale = 83.0f / 165.0f;
    EXPECT_FLOAT_EQ (meter.ledBounds (0, 8).getWidth(), 17.0f * scale);
    EXPECT_FLOAT_EQ (meter.ledBounds (0, 0).getBottom() - meter.ledBounds (0, 8).getY(), 165.0f * scale);
    EXPECT_FLOAT_EQ (meter.ledBounds (0, 8).getY(), 1.0f);

    meter.setSize (48, 2);
    // Two pixels leave no room, so the LEDs shrink to nothing.
    EXPECT_EQ (meter.ledBounds (1, 4).getWidth(), 0.0f);
}

TEST_F (LEDBarTest, SteadyLevelsLightTheExpectedLeds)
{
    struct Case { float db; std::array<float, 9> expected; };
    const Case cases[] = {
        { -20.0f, { 1, 1, 1, 1, 0.6889f, 0, 0, 0, 0 } }, // LED 4 partly: f = 0.667, eased 0.741
        { -0.5f, { 1, 1, 1, 1, 1, 1, 1, 1, 1 } },
        { -60.0f, { 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
        { -49.0f, { 1, 0, 0, 0, 0, 0, 0, 0, 0 } },        // just into LED 1's span: still below the knee
        { -1.0f, { 1, 1, 1, 1, 1, 1, 1, 1, 0.8273f } },   // f = 0.8, eased 0.896
        { -0.5001f, { 1, 1, 1, 1, 1, 1, 1, 1, 0.92f } },  // a hair below the top: the partial cap
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.db);
        // The resize resets the meter to silence so each case starts fresh.
        meter.setSize (48, 271); // a resize starts from silence
        meter.setSize (48, 272);
        settleAt (c.db);
        for (int i = 0; i < LEDBar::numLeds; ++i)
        {
            EXPECT_NEAR (meter.brightness (0)[(size_t) i], c.expected[(size_t) i], 1.0e-3) << "LED " << i;
            // Equal levels must give both columns identical brightness.
            EXPECT_EQ (meter.brightness (1)[(size_t) i], meter.brightness (0)[(size_t) i]);
        }
    }
}

// The displayed level jumps to a rise at once, while brightness moves 45% of the remaining way
// each tick: 0.45, then 0.6975.
TEST_F (LEDBarTest, RisesAtOnceAndBrightensWithTheRiseSmoothing)
{
    blockAndTick (-0.5f, -0.5f);
    EXPECT_EQ (meter.displayedLevelDb (0), -0.5f);
    EXPECT_NEAR (meter.brightness (0)[8], 0.45f, 1.0e-6);
    blockAndTick (-0.5f, -0.5f);
    EXPECT_NEAR (meter.brightness (0)[8], 0.45f + 0.55f * 0.45f, 1.0e-6);
}

TEST_F (LEDBarTest, FallsAtTheLimitedRateAfterABurst)
{
    settleAt (-6.0f);
    ASSERT_EQ (meter.brightness (0)[6], 1.0f);

    blockAndTick (-100.0f, -100.0f);
    EXPECT_FLOAT_EQ (meter.displayedLevelDb (0), -6.0f - 1.3125f);
    EXPECT_LT (meter.brightness (0)[6], 1.0f) << "LED 6 (-7 dB) starts to dim after one tick";
    EXPECT_EQ (meter.brightness (0)[5], 1.0f);

    for (int tick = 2; tick <= 33; ++tick)
        blockAndTick (-100.0f, -100.0f);
    EXPECT_GT (meter.targetBrightness (meter.displayedLevelDb (0), 0), 0.0f) << "LED 0 still lit at tick 33";
    EXPECT_EQ (meter.brightness (0)[0], 1.0f);

    blockAndTick (-100.0f, -100.0f); // tick 34: every target is 0
    for (int i = 0; i < LEDBar::numLeds; ++i)
        EXPECT_EQ (meter.targetBrightness (meter.displayedLevelDb (0), i), 0.0f) << "LED " << i;
    EXPECT_NEAR (meter.brightness (0)[0], 0.85f, 1.0e-6);

    blockAndTick (-100.0f, -100.0f);
    EXPECT_NEAR (meter.brightness (0)[0], 0.85f * 0.85f, 1.0e-6);

    for (int tick = 0; tick < 60; ++tick)
        blockAndTick (-100.0f, -100.0f);
    EXPECT_EQ (meter.brightness (0)[0], 0.0f) << "the snap ends the fade exactly at 0";
    EXPECT_EQ (meter.displayedLevelDb (0), -100.0f);
}

// Five ticks without a new block keep the level; the sixth starts the fall by one 1.3125 dB step.
TEST_F (LEDBarTest, FallsOnlyAfterSixTicksWithoutANewBlock)
{
    settleAt (-6.0f);

    for (int tick = 1; tick <= 5; ++tick)
        meter.step();
    EXPECT_EQ (meter.displayedLevelDb (0), -6.0f) << "a short gap between blocks keeps the level";

    meter.step();
    EXPECT_FLOAT_EQ (meter.displayedLevelDb (0), -6.0f - 1.3125f);
    EXPECT_FLOAT_EQ (meter.displayedLevelDb (1), -6.0f - 1.3125f);

    blockAndTick (-6.0f, -6.0f); // blocks arrive again
    EXPECT_EQ (meter.displayedLevelDb (0), -6.0f);
}

// With one channel the right column copies the left, whatever the right level says.
TEST_F (LEDBarTest, MonoOutputShowsTheLeftLevelInBothColumns)
{
    channels = 1;
    settleAt (-20.0f);
    levels.levelDb[1] = -1.0f;
    blockAndTick (-20.0f, -1.0f);
    EXPECT_EQ (meter.displayedLevelDb (1), -20.0f);
    EXPECT_EQ (meter.brightness (1), meter.brightness (0));

    channels = 2;
    blockAndTick (-20.0f, -1.0f);
    EXPECT_EQ (meter.displayedLevelDb (1), -1.0f);
}

// NaN and infinity count as silence: the level falls at the normal rate rather than jumping.
TEST_F (LEDBarTest, InvalidLevelsReadAsSilence)
{
    settleAt (-6.0f);
    blockAndTick (std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ (meter.displayedLevelDb (0), -6.0f - 1.3125f);
    EXPECT_FLOAT_EQ (meter.displayedLevelDb (1), -6.0f - 1.3125f);
}

// A resize drops the displayed level to the −100 dB floor and every LED to dark.
TEST_F (LEDBarTest, ResizeStartsFromSilence)
{
    settleAt (-3.0f);
    meter.setSize (48, 200);
    EXPECT_EQ (meter.displayedLevelDb (0), -100.0f);
    EXPECT_EQ (meter.brightness (0)[8], 0.0f);
    EXPECT_EQ (meter.brightness (1)[0], 0.0f);
}

// At −0.5 dB every LED is lit: LED 8 red, LED 6 purple, LED 0 off-white.
TEST_F (LEDBarTest, PaintsLitLedsInTheirColoursOverTheUnlitDot)
{
    settleAt (-0.5f);
    juce::Image image (juce::Image::ARGB, 48, 272, true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        meter.paintEntireComponent (g, true);
    }

    const auto centreOf = [&] (int channel, int led) { return meter.ledBounds (channel, led).getCentre().toInt(); };
    EXPECT_EQ (image.getPixelAt (centreOf (0, 8).x, centreOf (0, 8).y), Palette::ledRed);
    EXPECT_EQ (image.getPixelAt (centreOf (1, 6).x, centreOf (1, 6).y), Palette::purple);
    EXPECT_EQ (image.getPixelAt (centreOf (1, 0).x, centreOf (1, 0).y), Palette::offWhite);
    EXPECT_EQ (image.getPixelAt (2, 2).getAlpha(), 0) << "nothing is drawn outside the LEDs";

    meter.setSize (48, 271); // a resize starts from silence: only the unlit dots
    meter.setSize (48, 272);
    image.clear (image.getBounds());
    {
        juce::Graphics g (image);
        meter.paintEntireComponent (g, true);
    }
    const auto unlit = image.getPixelAt (centreOf (0, 8).x, centreOf (0, 8).y);
    // An unlit dot is slate at alpha 230; the red channel may differ by 1 after blending.
    EXPECT_EQ (unlit.getAlpha(), 230);
    EXPECT_NEAR (unlit.getRed(), Palette::slate.getRed(), 1);
}

// The timer starts in the constructor; running the dispatch loop after deleting the second meter
// shows that no pending callback reaches it.
TEST_F (LEDBarTest, TimerRunsFromConstructionAndStopsWithTheMeter)
{
    EXPECT_TRUE (meter.isTimerRunning());
    auto other = std::make_unique<LEDBar> (levels, nullptr);
    EXPECT_TRUE (other->isTimerRunning());
    other.reset();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (40);
    SUCCEED();
}
} // namespace
} // namespace tolvar
