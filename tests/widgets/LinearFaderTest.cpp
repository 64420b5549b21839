// The horizontal fader: relative drag, Shift for fine without a jump, reset by Ctrl-click and
// double-click, the wheel; every gesture one drag notification, as a host sees it through a binding.

#include "ControlTestSupport.h"
#include "widgets/LinearFader.h"
#include "widgets/ValueLabelFader.h"

#include <gtest/gtest.h>

// Values pass through the parameter's float: compared to within 1e-4.

namespace tolvar
{
namespace
{
using namespace tolvar::test;

class LinearFaderTest : public ::testing::Test
{
public:
    LinearFaderTest()
    {
        fader.setSize (224, 46);
        fader.setMouseDragSensitivity (425);
    }

    juce::MouseEvent at (float x, juce::ModifierKeys mods = leftButton, int clicks = 1)
    {
        return mouseEventOn (fader, { x, 23.0f }, mods, { startX, 23.0f }, clicks, x != startX);
    }
    void press (float x, juce::ModifierKeys mods = leftButton) { startX = x; fader.mouseDown (at (x, mods)); }
    void dragTo (float x, juce::ModifierKeys mods = leftButton) { fader.mouseDrag (at (x, mods)); }
    void release (float x) { fader.mouseUp (at (x, {})); }
    void turnWheel (float deltaY, juce::ModifierKeys mods = {})
    {
        juce::MouseWheelDetails wheel {};
        wheel.deltaY = deltaY;
        juce::Thread::sleep (2); // JUCE drops a wheel event with the time of the one before
        fader.mouseWheelMove (mouseEventOn (fader, { 100.0f, 23.0f }, mods, { 100.0f, 23.0f }), wheel);
    }

    ManualClock clock;
    GestureCountingHost host { { 0.0f, 100.0f }, 25.0f };
    LinearFader fader;
    juce::SliderParameterAttachment attachment { *host.parameter, fader };
    float startX = 0.0f;
};

TEST_F (LinearFaderTest, DragsRelativeToWhereItWasGrabbed)
{
    fader.setValue (0.0, juce::sendNotificationSync);
    host.log.clear();
    press (200.0f); // far from the thumb: no jump
    EXPECT_EQ (fader.getValue(), 0.0);
    dragTo (285.0f); // 85 of 425 pixels
    EXPECT_NEAR (fader.getValue(), 20.0, 1.0e-4);
    release (285.0f);
    EXPECT_EQ (host.log.removeCharacters ("w"), "be");
}

TEST_F (LinearFaderTest, ShiftIsEightTimesFinerAndSwitchesWithoutAJump)
{
    fader.setValue (50.0, juce::sendNotificationSync);
    host.writesOutsideGesture = 0;
    press (100.0f);
    dragTo (142.5f);                    // 42.5 of 425: +10
    EXPECT_NEAR (fader.getValue(), 60.0, 1.0e-4);
    dragTo (210.5f, leftButtonShift);   // 68 more, of 3400: +2
    EXPECT_NEAR (fader.getValue(), 62.0, 1.0e-4);
    dragTo (189.25f);                   // Shift released: 21.25 back, of 425: -5
    EXPECT_NEAR (fader.getValue(), 57.0, 1.0e-4);
    release (189.25f);
    EXPECT_EQ (host.gestureBegins, 1);
    EXPECT_EQ (host.gestureEnds, 1);
    EXPECT_EQ (host.writesOutsideGesture, 0);
}

struct ResetCase
{
    const char* name;
    std::function<void (LinearFaderTest&)> gesture;
};

// Ctrl-click (Cmd-click on macOS), Alt-click and double-click all go back to the default, each as one
// gesture with one change.
TEST_F (LinearFaderTest, ResetsToTheDefaultAsOneGesture)
{
    const auto ctrl = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::commandModifier);
    const ResetCase cases[] {
        { "Ctrl-click", [ctrl] (LinearFaderTest& t) { t.press (60.0f, ctrl); t.dragTo (160.0f, ctrl); t.release (160.0f); } },
        { "Alt-click", [] (LinearFaderTest& t) { t.press (60.0f, leftButtonAlt); t.release (60.0f); } },
        { "double-click", [] (LinearFaderTest& t) { t.fader.mouseDoubleClick (t.at (60.0f, leftButton, 2)); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        fader.setValue (80.0, juce::sendNotificationSync);
        host.log.clear();
        c.gesture (*this);
        EXPECT_NEAR (fader.getValue(), 25.0, 1.0e-4);
        EXPECT_EQ (host.log, "bwe");
    }
}

TEST_F (LinearFaderTest, WheelStepsAreGesturesFinerWithShiftAndShowTheValue)
{
    juce::Label label;
    ValueLabelFader readout (fader, label, [this] { return juce::String ((int) fader.getValue()) + "%"; }, true,
                             "DRIVE", 2.5, 0.15);
    fader.setValue (50.0, juce::sendNotificationSync);
    host.log.clear();

    turnWheel (0.1f);
    const auto coarse = fader.getValue() - 50.0;
    EXPECT_NEAR (coarse, 1.5, 1.0e-4); // JUCE's step: 15 % of the range per unit of wheel
    EXPECT_EQ (host.log, "bwe");
    EXPECT_EQ (label.getText(), "51%");
    EXPECT_EQ (readout.getState(), ValueLabelFader::State::valueHeld);

    const auto before = fader.getValue();
    turnWheel (0.1f, juce::ModifierKeys::shiftModifier);
    EXPECT_NEAR (fader.getValue() - before, coarse / 8.0, 1.0e-4);
}
} // namespace
} // namespace tolvar
