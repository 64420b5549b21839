// The delay box: drag, wheel gestures with their timeout, resets, polling, wired to a real parameter.

#include "ControlTestSupport.h"
#include "widgets/MsDelayForPhaseControl.h"
#include "widgets/Palette.h"

#include <gtest/gtest.h>

namespace tolvar
{
namespace
{
using namespace tolvar::test;

// Drives MsDelayForPhaseControl with synthetic mouse and wheel events against a
// GestureCountingHost parameter that runs from 0 to 6 ms with a default of 0. wire() hands the box
// four callbacks: a getter that reads the parameter, an optional setter that converts milliseconds
// to the normalised value, and gesture begin and end. Polling, the wheel timeout and the hover
// easing move only when tickAfter advances the ManualClock and then calls step(). So a test must
// tick before it can see an outside change. Results are read from the host's counters and from its
// log of b, w and e letters.
class MsDelayTest : public ::testing::Test
{
protected:
    MsDelayTest()
    {
        // Every event below is placed at x 30 and, by default, y 16: the middle of this 60 by 32
        // box.
        box->setSize (60, 32);
        wire (true);
    }

    // With writable false the setter is null, which is the case
    // WithoutSetterOnlyTheShownValueMoves covers. The lambdas keep a raw pointer into host, so the
    // box must never outlive it.
    void wire (bool writable)
    {
        auto* p = host.parameter;
        box->setCallbacks ([p] { return p->get(); },
                           writable ? std::function<void (float)> ([p] (float ms) { p->setValueNotifyingHost (p->convertTo0to1 (ms)); })
                                    : nullptr,
                           [p] { p->beginChangeGesture(); }, [p] { p->endChangeGesture(); });
    }

    void press (juce::ModifierKeys mods = leftButton, float y = 16.0f)
    {
        box->mouseDown (mouseEventOn (*box, { 30.0f, y }, mods, { 30.0f, y }));
    }
    void dragTo (float y, juce::ModifierKeys mods = leftButton)
    {
        // The mouse-down position is always y 16 and the moved flag is set, so the drag distance
        // is toY minus 16.
        box->mouseDrag (mouseEventOn (*box, { 30.0f, y }, mods, { 30.0f, 16.0f }, 1, true));
    }
    void release (float y = 16.0f) { box->mouseUp (mouseEventOn (*box, { 30.0f, y }, {}, { 30.0f, 16.0f })); }
    // The braces fill MouseWheelDetails in field order: deltaX, deltaY, isReversed, isSmooth,
    // isInertial.
    void wheel (float deltaY, juce::ModifierKeys mods = {}, bool reversed = false, float deltaX = 0.0f)
    {
        box->mouseWheelMove (mouseEventOn (*box, { 30.0f, 16.0f }, mods, { 30.0f, 16.0f }),
                             { deltaX, deltaY, reversed, false, false });
    }
    void tickAfter (int ms)
    {
        // The clock moves first so that step() measures the full elapsed time for polls, timeouts
        // and hover.
        clock.advance (ms);
        box->step();
    }
    juce::Colour fillColour()
    {
        juce::Image image (juce::Image::ARGB, 60, 32, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        box->paintEntireComponent (g, true);
        // Samples a pixel near the left edge at mid-height, where the box's fill shows, on a
        // transparent ARGB image.
        return image.getPixelAt (6, 16);
    }

    ManualClock clock;
    GestureCountingHost host { { 0.0f, 6.0f }, 0.0f };
    // Members are destroyed in reverse order, so the box goes before host and clock, and its
    // destructor can still end a gesture on a live parameter.
    std::unique_ptr<MsDelayForPhaseControl> box = std::make_unique<MsDelayForPhaseControl>();
};

TEST (MsDelayText, QuantisesAndFormats)
{
    struct Case { float in; float quantised; const char* text; };
    // The cases round to hundredths (1.234 to 1.23, 1.235 to 1.24) and clamp to 0..6, so 7 gives 6
    // and both -1 and NaN give 0.
    const Case cases[] = { { 0.0f, 0.0f, "0.00ms" },   { 1.25f, 1.25f, "1.25ms" }, { 1.234f, 1.23f, "1.23ms" },
                           { 1.235f, 1.24f, "1.24ms" }, { 7.0f, 6.0f, "6.00ms" },   { -1.0f, 0.0f, "0.00ms" },
                           { std::numeric_limits<float>::quiet_NaN(), 0.0f, "0.00ms" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        const auto q = MsDelayForPhaseControl::quantise (c.in);
        EXPECT_NEAR (q, c.quantised, 1.0e-6);
        EXPECT_EQ (MsDelayForPhaseControl::textFor (q), juce::String (c.text));
    }
}

TEST_F (MsDelayTest, DragsVerticallyWithinOneGesture)
{
    struct Case { juce::ModifierKeys mods; float toY; float expected; };
    // Trace: 125 px up is 1 ms. 50 px down would go below 0 and is held at 0. With Shift, 10 px at
    // 1000 px per ms is 0.01. 2000 px would be 16 ms and is clamped to 6.
    const Case cases[] = {
        { leftButton, 16.0f - 125.0f, 1.0f },        // 125 pixels per ms
        { leftButton, 16.0f + 50.0f, 0.0f },         // below 0 stays at 0
        { leftButtonShift, 16.0f - 10.0f, 0.01f },   // 1000 pixels per ms with Shift
        { leftButton, 16.0f - 2000.0f, 6.0f },
    };

    for (const auto& c : cases)
    {
        host.parameter->setValueNotifyingHost (0.0f);
        // The callbacks are cleared and wired again for each case, after the parameter has been
        // put back to 0.
        box->setCallbacks ({}, {}, {}, {});
        wire (true);
        host.log.clear();

        press (c.mods);
        EXPECT_TRUE (box->isDragging());
        dragTo (c.toY, c.mods);
        release (c.toY);

        EXPECT_NEAR (box->getShownValue(), c.expected, 1.0e-6);
        EXPECT_NEAR (host.parameter->get(), c.expected, 1.0e-5);
        EXPECT_TRUE (host.log.startsWith ("b") && host.log.endsWith ("e")) << host.log;
        EXPECT_EQ (host.log.removeCharacters ("w"), "be");
    }
}

TEST_F (MsDelayTest, QuickWheelStepsMakeOneGestureEndingAfterTheTimeout)
{
    // Each step of 0.1 adds 0.01 ms. Steps 100 ms apart stay inside one open gesture, so three
    // writes share one begin.
    wheel (0.1f);
    tickAfter (100);
    wheel (0.1f);
    tickAfter (100);
    wheel (0.1f);
    EXPECT_NEAR (host.parameter->get(), 0.03f, 1.0e-5);
    EXPECT_EQ (host.gestureBegins, 1);

    tickAfter (250);
    // After 250 ms of quiet the gesture is still open, and one more millisecond closes it. The
    // timeout is therefore passed only beyond 250 ms.
    EXPECT_TRUE (box->hasOpenWheelGesture()) << "250 ms of quiet is not yet over the timeout";
    tickAfter (1);
    EXPECT_FALSE (box->hasOpenWheelGesture());
    EXPECT_EQ (host.log, "bwwwe");
}

TEST_F (MsDelayTest, WheelDirectionFollowsDeltaReversalAndTheStrongerAxis)
{
    host.parameter->setValueNotifyingHost (host.parameter->convertTo0to1 (1.0f));
    // The 40 ms tick lets a poll copy the new parameter value into the shown value.
    tickAfter (40);
    ASSERT_NEAR (box->getShownValue(), 1.0f, 1.0e-6);

    wheel (-0.2f);
    EXPECT_NEAR (box->getShownValue(), 0.99f, 1.0e-6);
    // A reversed positive delta lowers the value, just as a plain negative delta does.
    wheel (0.2f, {}, true);
    EXPECT_NEAR (box->getShownValue(), 0.98f, 1.0e-6);
    wheel (0.0f, {}, false, -0.3f); // sideways only: like JUCE's slider, scrolling "left" raises
    EXPECT_NEAR (box->getShownValue(), 0.99f, 1.0e-6);
    const auto writes = host.valueWrites;
    wheel (0.0f);
    EXPECT_EQ (host.valueWrites, writes) << "an event without movement changes nothing";
}

TEST_F (MsDelayTest, ShiftWheelStepsAddUpToTheSmallestShownStep)
{
    wheel (0.1f, juce::ModifierKeys::shiftModifier);
    // A single Shift step of 0.1 moves the value by less than the smallest shown step. Ten of
    // them, all inside one gesture, reach exactly 0.01.
    EXPECT_EQ (box->getShownValue(), 0.0f);
    for (int i = 1; i < 10; ++i)
        wheel (0.1f, juce::ModifierKeys::shiftModifier);
    EXPECT_NEAR (box->getShownValue(), 0.01f, 1.0e-6);
    EXPECT_EQ (host.gestureBegins, 1);
}

TEST_F (MsDelayTest, PressClosesAnOpenWheelGestureFirst)
{
    wheel (0.1f);
    press();
    release();
    EXPECT_FALSE (box->hasOpenWheelGesture());
    // The wheel gesture ends before the press opens its own gesture, so the gestures never nest.
    EXPECT_EQ (host.log.removeCharacters ("w"), "bebe");
}

TEST_F (MsDelayTest, DoubleClickAltClickAndCtrlClickResetInsideTheirOwnGesture)
{
    host.parameter->setValueNotifyingHost (host.parameter->convertTo0to1 (2.0f));
    tickAfter (40);
    host.log.clear();
    host.writesOutsideGesture = 0;

    // What JUCE delivers for a double-click: down, up, down, double-click, up.
    press();
    release();
    press();
    box->mouseDoubleClick (mouseEventOn (*box, { 30.0f, 16.0f }, leftButton, { 30.0f, 16.0f }, 2));
    release();
    // The double-click returns the value to the parameter's default of 0.
    EXPECT_EQ (host.parameter->get(), 0.0f);
    EXPECT_EQ (box->getShownValue(), 0.0f);
    EXPECT_EQ (host.log.removeCharacters ("w"), "bebe") << "never two begins in a row: " << host.log;
    EXPECT_EQ (host.writesOutsideGesture, 0);

    // Alt-click, and Ctrl-click (Cmd-click on macOS) for window managers that take Alt-clicks.
    const juce::ModifierKeys resetClicks[] { leftButtonAlt,
                                             juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier
                                                                 | juce::ModifierKeys::commandModifier) };
    for (auto mods : resetClicks)
    {
        host.parameter->setValueNotifyingHost (host.parameter->convertTo0to1 (3.0f));
        tickAfter (40);
        host.log.clear();
        press (mods);
        // A reset click does not start a drag, and it writes the default exactly once inside its
        // own gesture.
        EXPECT_FALSE (box->isDragging());
        release();
        EXPECT_EQ (host.parameter->get(), 0.0f);
        EXPECT_EQ (host.log, "bwe");
    }
}

TEST_F (MsDelayTest, PollingShowsOutsideChangesButNotDuringADrag)
{
    host.parameter->setValueNotifyingHost (host.parameter->convertTo0to1 (2.5f)); // a preset load
    int waited = 0;
    while (box->getShownValue() != 2.5f && waited < 200)
    {
        tickAfter (16);
        waited += 16;
    }
    EXPECT_EQ (box->getShownValue(), 2.5f);
    // The loop stops as soon as 2.5 shows. At most three 16 ms ticks may pass before it does.
    EXPECT_LE (waited, 48);

    press();
    dragTo (16.0f - 125.0f);
    host.parameter->setValueNotifyingHost (host.parameter->convertTo0to1 (5.0f)); // automation mid-drag
    tickAfter (100);
    // The 125 px drag from 2.5 gives 3.5. Polling leaves the dragged value alone, so the automated
    // 5 ms does not show.
    EXPECT_NEAR (box->getShownValue(), 3.5f, 1.0e-6);
    release (16.0f - 125.0f);
}

TEST_F (MsDelayTest, WithoutSetterOnlyTheShownValueMoves)
{
    // Without a setter, the wheel, double-click and Alt-press below must open no gesture at all.
    wire (false);
    wheel (0.1f);
    box->mouseDoubleClick (mouseEventOn (*box, { 30.0f, 16.0f }, leftButton, { 30.0f, 16.0f }, 2));
    press (leftButtonAlt);
    EXPECT_EQ (host.gestureBegins, 0);

    press();
    dragTo (16.0f - 125.0f);
    release();
    EXPECT_NEAR (box->getShownValue(), 1.0f, 1.0e-6);
    EXPECT_EQ (host.valueWrites, 0);
    tickAfter (40);
    // The drag moved only the shown value, so the next poll puts back the parameter's untouched 0.
    EXPECT_EQ (box->getShownValue(), 0.0f) << "the next poll shows the parameter again";
}

TEST_F (MsDelayTest, HoverEasesInAndOutOver150Ms)
{
    box->mouseEnter (mouseEventOn (*box, { 1.0f, 1.0f }, {}, { 1.0f, 1.0f }));
    tickAfter (75);
    // 75 of 150 ms is t = 0.5. Smoothstep 3t² − 2t³ gives 0.5 there, and 3·0.04 − 2·0.008 gives
    // 0.104 at t = 0.2.
    EXPECT_NEAR (box->getHoverAmount(), 0.5f, 1.0e-6);
    tickAfter (75);
    EXPECT_EQ (box->getHoverAmount(), 1.0f);
    box->mouseExit (mouseEventOn (*box, { 1.0f, 1.0f }, {}, { 1.0f, 1.0f }));
    tickAfter (30); // t = 0.2: smoothstep 0.104
    EXPECT_NEAR (box->getHoverAmount(), 1.0f - 0.104f, 1.0e-4);
}

TEST_F (MsDelayTest, FillShowsZeroNonZeroAndDragging)
{
    // Graphite fills the box at zero, off-white once the value is above zero, and slate while the
    // box is pressed.
    EXPECT_EQ (fillColour(), Palette::graphite);
    host.parameter->setValueNotifyingHost (host.parameter->convertTo0to1 (1.25f));
    tickAfter (40);
    EXPECT_EQ (fillColour(), Palette::offWhite);
    press();
    EXPECT_EQ (fillColour(), Palette::slate);
    release();
    EXPECT_TRUE (box->hitTest (0, 0));
    // x 60 equals the width, so it lies outside the box.
    EXPECT_FALSE (box->hitTest (60, 10));
}

TEST_F (MsDelayTest, DeletingMidGestureClosesTheGesture)
{
    // The box is destroyed twice while a gesture is open: once in mid-drag and once with a wheel
    // gesture still open. Each time its destructor must balance begins with ends.
    press();
    dragTo (0.0f);
    box.reset();
    EXPECT_EQ (host.gestureBegins, host.gestureEnds);

    box = std::make_unique<MsDelayForPhaseControl>();
    wire (true);
    wheel (0.1f);
    box.reset();
    EXPECT_EQ (host.gestureBegins, host.gestureEnds);
}
} // namespace
} // namespace tolvar
