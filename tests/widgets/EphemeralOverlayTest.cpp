// The flash/dim overlay: tick counts of pulses and holds, pass-through clicks, corner shapes.

#include "ControlTestSupport.h"
#include "widgets/EphemeralOverlay.h"

#include <gtest/gtest.h>

namespace tolvar
{
namespace
{
// Ticks until the overlay hides itself (or gives up after a limit).
int ticksUntilHidden (EphemeralOverlay& overlay, int limit = 500)
{
    // Counts ticks from 1 and returns the tick on which the overlay became hidden, or -1 if it is
    // still visible after limit ticks.
    for (int tick = 1; tick <= limit; ++tick)
    {
        overlay.step();
        if (! overlay.isVisible())
            return tick;
    }
    return -1;
}

juce::Image render (juce::Component& c)
{
    // A cleared software ARGB image, so pixels the shape leaves unpainted read as alpha 0.
    juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true, juce::SoftwareImageType());
    juce::Graphics g (image);
    c.paint (g); // the shape itself, without the component's fading alpha
    return image;
}

class EphemeralOverlayTest : public ::testing::Test
{
protected:
    // The 100 by 40 size puts the far corners at (99, 39) for the shape checks.
    EphemeralOverlayTest() { overlay.setSize (100, 40); }
    EphemeralOverlay overlay;
};

TEST_F (EphemeralOverlayTest, StartsHiddenAndTransparent)
{
    EXPECT_FALSE (overlay.isVisible());
    EXPECT_EQ (overlay.getAlpha(), 0.0f);
    EXPECT_FALSE (overlay.isTimerRunning());
}

TEST_F (EphemeralOverlayTest, DefaultPulseRisesInThreeTicksFallsInEighteenAndHidesOnTheTwentyFirst)
{
    // The arguments are peak alpha, rise ms, fall ms, pulse count and whether to hold at the peak.
    // The 60 ms to 3.6 ticks figure below gives ticks of about 16.7 ms, so 50 ms is 3 ticks and
    // 300 ms is 18 ticks.
    overlay.flash (0.2f, 50, 300, 1, false);
    EXPECT_TRUE (overlay.isVisible());
    EXPECT_TRUE (overlay.isTimerRunning());

    overlay.step();
    overlay.step();
    EXPECT_FALSE (overlay.isFadingOut());
    EXPECT_LT (overlay.getAlpha(), 0.2f);
    overlay.step();
    EXPECT_TRUE (overlay.isFadingOut());
    EXPECT_NEAR (overlay.getAlpha(), 0.2f, 0.5f / 255.0f);

    // Counting starts after the 3 rise ticks: 3 + 18 = 21.
    EXPECT_EQ (3 + ticksUntilHidden (overlay), 21);
    EXPECT_EQ (overlay.getAlpha(), 0.0f);
    EXPECT_FALSE (overlay.isTimerRunning());
}

TEST_F (EphemeralOverlayTest, PulsesRepeatFromZeroAndHideAfterTheLast)
{
    overlay.flash (0.4f, 60, 260, 2, false);
    // 60 ms: 4 ticks in (3.6 rounded up), 260 ms: 16 ticks out (15.6 rounded up)
    for (int tick = 0; tick < 20; ++tick)
        overlay.step();
    // After 4 + 16 = 20 ticks the first pulse is over, and the overlay sits at zero, still
    // visible, with one pulse left.
    EXPECT_TRUE (overlay.isVisible());
    EXPECT_EQ (overlay.getAlpha(), 0.0f);
    EXPECT_FALSE (overlay.isFadingOut());
    EXPECT_EQ (overlay.getPulsesLeft(), 1);

    overlay.step();
    EXPECT_GT (overlay.getAlpha(), 0.0f);
    // The second pulse takes another 20 ticks, so the overlay hides on tick 40.
    EXPECT_EQ (20 + 1 + ticksUntilHidden (overlay), 40);
}

TEST_F (EphemeralOverlayTest, HoldStaysVisibleAtThePeakWithTheTimerStopped)
{
    // Holding stops at the peak with the timer off, so it stays shown until asked to fade.
    overlay.flash (0.8f, 150, 150, 1, true);
    EXPECT_EQ (ticksUntilHidden (overlay, 30), -1);
    EXPECT_TRUE (overlay.isVisible());
    EXPECT_NEAR (overlay.getAlpha(), 0.8f, 0.5f / 255.0f);
    EXPECT_FALSE (overlay.isTimerRunning());
}

TEST_F (EphemeralOverlayTest, ZeroFadeTimesCompleteOnTheNextTick)
{
    // Zero times reach the peak on the first tick and hide on the second.
    overlay.flash (0.5f, 0, 0, 1, false);
    overlay.step();
    EXPECT_NEAR (overlay.getAlpha(), 0.5f, 1.0f / 255.0f);
    EXPECT_TRUE (overlay.isFadingOut());
    overlay.step();
    EXPECT_FALSE (overlay.isVisible());
}

TEST_F (EphemeralOverlayTest, BypassDimmingRisesFromAndFallsFromTheCurrentOpacity)
{
    overlay.holdAt (0.8f, 150);
    for (int tick = 0; tick < 4; ++tick)
        overlay.step();
    const auto midway = overlay.getAlpha();
    ASSERT_GT (midway, 0.2f);
    // 150 ms is about 9 ticks, so after 4 ticks the alpha lies between 0.2 and 0.6.
    ASSERT_LT (midway, 0.6f);

    overlay.fadeOutAndHide (150); // bypass switched off during the rise: falls from where it is
    overlay.step();
    EXPECT_LT (overlay.getAlpha(), midway);
    // The fall from partway still takes the full 150 ms: 1 + 8 = 9 ticks.
    EXPECT_EQ (1 + ticksUntilHidden (overlay), 9);

    overlay.holdAt (0.8f, 150);
    EXPECT_EQ (ticksUntilHidden (overlay, 20), -1);
    EXPECT_NEAR (overlay.getAlpha(), 0.8f, 0.5f / 255.0f);
    overlay.holdAt (0.8f, 150); // asked again while held: stays put
    overlay.step();
    EXPECT_NEAR (overlay.getAlpha(), 0.8f, 0.5f / 255.0f);

    EphemeralOverlay hidden;
    // Fading an overlay that was never shown starts nothing.
    hidden.fadeOutAndHide (150);
    EXPECT_FALSE (hidden.isVisible());
    EXPECT_FALSE (hidden.isTimerRunning());
}

TEST_F (EphemeralOverlayTest, NewFlashRestartsFromZero)
{
    overlay.flash (0.4f, 50, 300, 1, false);
    for (int tick = 0; tick < 5; ++tick)
        overlay.step();
    // A second flash drops alpha to zero and restarts, taking the full 21 ticks again.
    overlay.flash (0.4f, 50, 300, 1, false);
    EXPECT_EQ (overlay.getAlpha(), 0.0f);
    EXPECT_FALSE (overlay.isFadingOut());
    EXPECT_EQ (ticksUntilHidden (overlay), 21);
}

TEST_F (EphemeralOverlayTest, ClicksReachTheComponentBelow)
{
    juce::Component parent;
    juce::TextButton below ("below");
    parent.setSize (100, 40);
    parent.setVisible (true);
    parent.addAndMakeVisible (below);
    parent.addChildComponent (overlay);
    below.setBounds (0, 0, 100, 40);
    overlay.setBounds (0, 0, 100, 40);
    overlay.flash (0.4f, 50, 300, 1, true);
    overlay.step();

    ASSERT_TRUE (overlay.isVisible());
    // Although the overlay is visible above the button, hit-testing passes through it to the
    // button.
    EXPECT_EQ (parent.getComponentAt (50, 20), &below);
}

TEST_F (EphemeralOverlayTest, FillsTheFlaggedCornersRoundedAndTheRestSquare)
{
    overlay.setFillColour (juce::Colours::white);
    overlay.setCornerRadius (12.0f);
    // Judging by the pixel checks, the flags are top-left, top-right, bottom-left, bottom-right.
    overlay.setRoundedCorners (true, false, false, true);
    auto image = render (overlay);
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);      // rounded top-left
    EXPECT_GE (image.getPixelAt (99, 0).getAlpha(), 250);   // square top-right
    EXPECT_GE (image.getPixelAt (0, 39).getAlpha(), 250);   // square bottom-left
    EXPECT_EQ (image.getPixelAt (99, 39).getAlpha(), 0);    // rounded bottom-right
    EXPECT_EQ (image.getPixelAt (50, 20), juce::Colours::white);

    overlay.setCornerRadius (0.0f);
    // A radius of zero squares off every corner, so (0, 0) becomes fully opaque.
    EXPECT_EQ (render (overlay).getPixelAt (0, 0).getAlpha(), 255);

    overlay.setCornerRadius (12.0f);
    overlay.setRoundedCorners (true, true, true, true);
    overlay.setUsePanelStyle (true);
    const auto panel = render (overlay);
    EXPECT_EQ (panel.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_NE (panel.getPixelAt (50, 20), juce::Colours::white) << "the panel card replaces the flat colour";
    EXPECT_GT (panel.getPixelAt (50, 20).getAlpha(), 0);
}

TEST_F (EphemeralOverlayTest, DeletingMidFlashLeavesNothingRunning)
{
    auto doomed = std::make_unique<EphemeralOverlay>();
    doomed->flash (0.4f, 50, 300, 3, false);
    doomed->step();
    doomed.reset();
    // Runs the message loop long enough for a timer left running to fire; the test passes if
    // nothing crashes.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (40);
    SUCCEED();
}
} // namespace
} // namespace tolvar
