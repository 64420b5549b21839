// The knob: readout fade, Shift fine drag, inline entry (commit, cancel, gestures) and safe deletion.

#include "ControlTestSupport.h"
#include "assets/RenderHelpers.h"
#include "widgets/InteractiveSlider.h"
#include "widgets/Palette.h"

#include <gtest/gtest.h>

namespace tolvar
{
namespace
{
using namespace tolvar::test;

// Each test gets a fresh 0..1 rotary slider at value 0; readout timing is driven by hand, with
// clock advanced between direct stepReadout calls, so fade steps are checked in exact milliseconds
// without waiting on real timers.
class InteractiveSliderTest : public ::testing::Test
{
protected:
    InteractiveSliderTest()
    {
        // This style counts both horizontal and vertical movement, which the Shift drag test
        // relies on when it moves to the right.
        slider->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        slider->setRange (0.0, 1.0);
        // dontSendNotification keeps the starting value out of any listener, and 0 is the base
        // that the drag arithmetic in the tests counts from.
        slider->setValue (0.0, juce::dontSendNotification);
        // At 80 by 80 the component's middle is the centre point used by every helper below.
        slider->setSize (80, 80);
        // The inline entry test checks that the label takes this colour.
        slider->setColour (juce::Slider::textBoxTextColourId, juce::Colours::white);
    }

    // Every helper passes centre to mouseEventOn next to the event position, so drag distances in
    // the tests are counted from the middle of the knob.
    void press (juce::ModifierKeys mods = leftButton) { slider->mouseDown (mouseEventOn (*slider, centre, mods, centre)); }
    // The modifiers are given per drag event, so a test can press or release Shift in the middle
    // of one drag.
    void dragTo (juce::Point<float> p, juce::ModifierKeys mods = leftButton)
    {
        slider->mouseDrag (mouseEventOn (*slider, p, mods, centre, 1, true));
    }
    // The release carries no modifiers.
    void release() { slider->mouseUp (mouseEventOn (*slider, centre, {}, centre)); }
    void turnWheel (float deltaY, juce::ModifierKeys mods = {})
    {
        // Value-initialised, so deltaX and the other fields stay zero and only the vertical turn
        // counts.
        juce::MouseWheelDetails wheel {};
        wheel.deltaY = deltaY;
        juce::Thread::sleep (2); // JUCE drops a wheel event with the time of the one before
        slider->mouseWheelMove (mouseEventOn (*slider, centre, mods, centre), wheel);
    }
    // A click count of 2 makes this a double click, which opens the inline entry.
    void doubleClick() { slider->mouseDoubleClick (mouseEventOn (*slider, centre, leftButton, centre, 2)); }

    // Null both when no inline label exists and when the label has no editor open, so callers
    // assert on it before use.
    juce::TextEditor* entryField() const
    {
        auto* label = slider->getInlineLabel();
        return label != nullptr ? label->getCurrentTextEditor() : nullptr;
    }

    // A failed ASSERT_NE here returns only from this helper, not from the calling test, which then
    // goes on with its own checks.
    void typeAndConfirm (const juce::String& text)
    {
        auto* field = entryField();
        ASSERT_NE (field, nullptr);
        // false means no text-change message is sent; the Return key below is what confirms the
        // entry.
        field->setText (text, false);
        field->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    }

    ManualClock clock;
    juce::Point<float> centre { 40.0f, 40.0f };
    // Held in a unique_ptr so the deletion tests can destroy the slider in the middle of a test.
    std::unique_ptr<InteractiveSlider> slider = std::make_unique<InteractiveSlider>();
};

// In JUCE's rotary convention 2π is twelve o'clock, so 1.2π to 2.8π is a 288 degree sweep with the
// 72 degree gap centred at the bottom.
TEST_F (InteractiveSliderTest, StartsWithTheKnobGeometryAndWithoutTextBox)
{
    const auto rotary = slider->getRotaryParameters();
    EXPECT_FLOAT_EQ (rotary.startAngleRadians, juce::MathConstants<float>::pi * 1.2f);
    EXPECT_FLOAT_EQ (rotary.endAngleRadians, juce::MathConstants<float>::pi * 2.8f);
    EXPECT_TRUE (rotary.stopAtEnd);
    EXPECT_EQ (slider->getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_EQ (slider->getReadoutAlpha(), 0.0f);
}

// The fade is linear over 500 ms: alpha = 1 − elapsed / 500, so 125 ms gives 0.75, 375 ms gives
// 0.25 and 500 ms gives 0, at which point the timer stops.
TEST_F (InteractiveSliderTest, ReadoutShowsWhileHeldWaitsThenFadesLinearly)
{
    press();
    EXPECT_EQ (slider->getReadoutAlpha(), 1.0f);
    // While the button is held no timer runs, so the readout stays fully shown however long the
    // press lasts.
    EXPECT_FALSE (slider->isTimerRunning());

    release();
    EXPECT_EQ (slider->getTimerInterval(), InteractiveSlider::readoutHoldMs);
    EXPECT_EQ (slider->getReadoutAlpha(), 1.0f);

    slider->stepReadout(); // the hold has run out: the fade begins now
    EXPECT_TRUE (slider->isReadoutFading());
    EXPECT_EQ (slider->getTimerInterval(), InteractiveSlider::readoutFadeTickMs);
    EXPECT_EQ (slider->getReadoutAlpha(), 1.0f);

    // 125 of the 500 ms fade: alpha drops by 0.25.
    clock.advance (125);
    slider->stepReadout();
    EXPECT_FLOAT_EQ (slider->getReadoutAlpha(), 0.75f);

    clock.advance (250);
    slider->stepReadout();
    EXPECT_FLOAT_EQ (slider->getReadoutAlpha(), 0.25f);
    EXPECT_TRUE (slider->isTimerRunning());

    // The full 500 ms has passed: alpha is exactly 0 and the timer stops.
    clock.advance (125);
    slider->stepReadout();
    EXPECT_EQ (slider->getReadoutAlpha(), 0.0f);
    EXPECT_FALSE (slider->isTimerRunning());
}

TEST_F (InteractiveSliderTest, PressDuringTheFadeShowsTheReadoutAgain)
{
    press();
    release();
    slider->stepReadout();
    clock.advance (300);
    slider->stepReadout();
    // 300 ms into the fade alpha is 1 − 300 / 500 = 0.4, so this guard proves the fade really
    // progressed before the press.
    ASSERT_LT (slider->getReadoutAlpha(), 0.5f);

    // A new press cancels the fade and the timer and shows the readout at full strength again.
    press();
    EXPECT_EQ (slider->getReadoutAlpha(), 1.0f);
    EXPECT_FALSE (slider->isReadoutFading());
    EXPECT_FALSE (slider->isTimerRunning());
}

TEST_F (InteractiveSliderTest, ShiftDragIsEightTimesFinerAndSwitchesWithoutAJump)
{
    press();
    dragTo (centre.translated (0.0f, -50.0f)); // 50 of 500 pixels
    EXPECT_NEAR (slider->getValue(), 0.1, 1.0e-9);
    dragTo (centre.translated (0.0f, -90.0f), leftButtonShift); // 40 more, of 4000
    EXPECT_NEAR (slider->getValue(), 0.11, 1.0e-9);
    dragTo (centre.translated (20.0f, -90.0f)); // Shift released: 20 to the right, of 500
    EXPECT_NEAR (slider->getValue(), 0.15, 1.0e-9);
    release();
}

// The whole press, drag and release must reach the host as a single begin and end pair, with no
// parameter writes outside it.
TEST_F (InteractiveSliderTest, DragIsOneGestureAndClampsAtTheEnds)
{
    GestureCountingHost host;
    juce::SliderParameterAttachment attachment (*host.parameter, *slider);

    press();
    // 700 pixels would be 1.4 of the range; the value clamps at 1.0.
    dragTo (centre.translated (0.0f, -700.0f));
    EXPECT_EQ (slider->getValue(), 1.0);
    dragTo (centre.translated (0.0f, -600.0f)); // comes straight back from the end
    // 100 pixels back from the clamp gives 1.0 − 100 / 500 = 0.8 at once, so the 200 pixels of
    // overshoot are not stored; the tolerance allows for the parameter's float precision.
    EXPECT_NEAR (slider->getValue(), 0.8, 1.0e-6);
    release();

    EXPECT_EQ (host.gestureBegins, 1);
    EXPECT_EQ (host.gestureEnds, 1);
    EXPECT_EQ (host.writesOutsideGesture, 0);
}

//==============================================================================
TEST_F (InteractiveSliderTest, InlineEntryCommitsAfterTheKeyEventAsOneGesture)
{
    // The typed value must reach the host only after the Return key has been handled, and then as
    // exactly one gesture.
    GestureCountingHost host;
    juce::SliderParameterAttachment attachment (*host.parameter, *slider);
    // With these two properties and the "%" suffix the knob reads a typed 50 as 0.5 of its 0..1
    // range.
    slider->getProperties().set ("percentDisplay", true);
    slider->getProperties().set ("integerDisplay", true);
    slider->setTextValueSuffix ("%");

    // Opening the entry hides the readout, and the field starts empty rather than holding the
    // current value.
    doubleClick();
    ASSERT_TRUE (slider->isEditing());
    EXPECT_EQ (slider->getReadoutAlpha(), 0.0f);
    ASSERT_NE (entryField(), nullptr);
    EXPECT_TRUE (entryField()->getText().isEmpty());

    // Spaces around the number and the knob's own suffix are accepted.
    typeAndConfirm ("  50% ");
    EXPECT_EQ (slider->getValue(), 0.0) << "the commit waits until the key event has been handled";

    // Runs the posted commit and the posted deletion of the label.
    deliverPostedMessages();
    EXPECT_EQ (slider->getValue(), 0.5);
    EXPECT_FLOAT_EQ (host.parameter->get(), 0.5f);
    EXPECT_FALSE (slider->isEditing());
    EXPECT_EQ (slider->getInlineLabel(), nullptr);
    EXPECT_EQ (slider->getNumChildComponents(), 0) << "the label is deleted by a posted message";
    // After the commit the value is shown and the hold timer starts again, as after a drag.
    EXPECT_EQ (slider->getReadoutAlpha(), 1.0f);
    EXPECT_EQ (slider->getTimerInterval(), InteractiveSlider::readoutHoldMs);

    EXPECT_EQ (host.gestureBegins, 1);
    EXPECT_EQ (host.gestureEnds, 1);
    EXPECT_EQ (host.writesOutsideGesture, 0);
}

// A text that does not parse, one equal to the current value and an empty one each close the entry
// without any write or gesture.
TEST_F (InteractiveSliderTest, UnparsableOrUnchangedEntryWritesNothing)
{
    GestureCountingHost host;
    juce::SliderParameterAttachment attachment (*host.parameter, *slider);
    slider->setValue (0.25, juce::sendNotificationSync);
    // The synchronous setValue above goes through the attachment to the host, so the counters are
    // cleared to count only what the entries do.
    host.gestureBegins = host.gestureEnds = host.valueWrites = 0;

    for (const auto* text : { "1.2.3", "0.25", "" })
    {
        SCOPED_TRACE (text);
        doubleClick();
        typeAndConfirm (text);
        deliverPostedMessages();
        EXPECT_FALSE (slider->isEditing());
        EXPECT_EQ (slider->getValue(), 0.25);
    }

    EXPECT_EQ (host.valueWrites, 0);
    EXPECT_EQ (host.gestureBegins, 0);
}

// Escape restores the value from the moment the field opened (0.4), not the value it held when
// Escape was pressed (0.9).
TEST_F (InteractiveSliderTest, EscapeRestoresTheValueFromBeforeTheEntry)
{
    slider->setValue (0.4);
    doubleClick();
    slider->setValue (0.9); // automation moves the knob while the field is open

    ASSERT_NE (entryField(), nullptr);
    entryField()->setText ("0.1", false);
    entryField()->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    deliverPostedMessages();

    EXPECT_FALSE (slider->isEditing());
    EXPECT_EQ (slider->getValue(), 0.4);
}

// In a real window: typing goes to the focused field, and moving the focus elsewhere cancels the entry.
TEST_F (InteractiveSliderTest, LosingFocusInARealWindowCancelsTheEntry)
{
    // A real desktop window is needed because keyboard focus only moves between components that
    // are on screen.
    juce::Component window;
    juce::TextButton elsewhere ("elsewhere");
    window.setSize (200, 100);
    window.addAndMakeVisible (*slider);
    window.addAndMakeVisible (elsewhere);
    slider->setBounds (0, 0, 80, 80);
    elsewhere.setBounds (100, 0, 80, 40);
    elsewhere.setWantsKeyboardFocus (true);
    // windowIsTemporary gives the window a desktop peer; the focus checks below need one.
    window.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    window.setVisible (true);
    window.toFront (true);
    deliverPostedMessages (200);

    slider->setValue (0.4, juce::sendNotificationSync);
    doubleClick();
    auto* field = entryField();
    ASSERT_NE (field, nullptr);
    // Some displays never give focus to a test window; before skipping, the editor is closed and
    // the slider taken out of the window, as the last step of the test also does.
    if (! field->hasKeyboardFocus (false))
    {
        // true discards the typed text while closing the editor.
        slider->getInlineLabel()->hideEditor (true);
        window.removeChildComponent (slider.get());
        GTEST_SKIP() << "the display gives no keyboard focus to test windows";
    }

    // Typing as a user would, so a change of text is shown not to end the entry.
    field->insertTextAtCaret ("0.9");
    EXPECT_TRUE (slider->isEditing()) << "typing into the focused field keeps it open";

    // Moving focus to the button ends the entry and drops the typed 0.9; the value stays at 0.4.
    elsewhere.grabKeyboardFocus();
    deliverPostedMessages();
    EXPECT_FALSE (slider->isEditing());
    EXPECT_EQ (slider->getValue(), 0.4);

    window.removeChildComponent (slider.get());
}

// A second double click while the field is open must neither replace the label nor add another
// child.
TEST_F (InteractiveSliderTest, DoubleClickWhileEditingKeepsTheOpenField)
{
    doubleClick();
    auto* first = slider->getInlineLabel();
    doubleClick();
    EXPECT_EQ (slider->getInlineLabel(), first);
    EXPECT_EQ (slider->getNumChildComponents(), 1);
}

// The label spans the full width and is the font height plus 2 tall, centred: for a 40 pixel font
// on 208 pixels, height 42 and top (208 − 40 − 2) / 2 = 83.
TEST_F (InteractiveSliderTest, EntryFieldSitsCentredInTheValueFont)
{
    slider->valueFontHeight = 40.0f;
    slider->setSize (208, 208);
    doubleClick();

    auto* label = slider->getInlineLabel();
    ASSERT_NE (label, nullptr);
    EXPECT_EQ (label->getBounds(), juce::Rectangle<int> (0, (208 - 40 - 2) / 2, 208, 42));
    EXPECT_FLOAT_EQ (label->font.getHeight(), 40.0f);
    // The label takes the text colour set on the slider in the fixture.
    EXPECT_EQ (label->textColour, juce::Colours::white);
}

//==============================================================================
// Posted messages must find nothing to do once their slider is gone.

TEST_F (InteractiveSliderTest, DeletingMidFadeStopsEverything)
{
    // The slider is destroyed 100 ms into the fade; passing here means no pending timer callback
    // or posted message touches it afterwards.
    press();
    release();
    slider->stepReadout();
    clock.advance (100);
    slider->stepReadout();
    slider.reset();
    deliverPostedMessages (60);
    SUCCEED();
}

TEST_F (InteractiveSliderTest, DeletingWithAConfirmPendingDropsTheCommit)
{
    GestureCountingHost host;
    // Held in a unique_ptr so it can be destroyed before the slider, which it refers to.
    auto attachment = std::make_unique<juce::SliderParameterAttachment> (*host.parameter, *slider);

    doubleClick();
    typeAndConfirm ("0.7");
    // The SafePointer turns null when the label is deleted, so the test can see the slider take
    // the label with it.
    juce::Component::SafePointer<juce::Label> label (slider->getInlineLabel());

    attachment.reset();
    slider.reset();
    EXPECT_EQ (label.getComponent(), nullptr) << "the slider takes its label with it";

    // The commit posted by Return must find its slider gone and write nothing.
    deliverPostedMessages();
    EXPECT_EQ (host.valueWrites, 0);
}

// The label's deletion is posted when the entry ends; deleting the slider before that message runs
// must delete the label at once and leave the posted message nothing to do.
TEST_F (InteractiveSliderTest, DeletingBeforeTheLabelIsCollectedDeletesTheLabel)
{
    doubleClick();
    juce::Component::SafePointer<juce::Label> label (slider->getInlineLabel());
    ASSERT_NE (label.getComponent(), nullptr);

    label->hideEditor (true); // focus lost: the entry ends, the label's deletion is posted
    ASSERT_FALSE (slider->isEditing());
    ASSERT_NE (label.getComponent(), nullptr);

    slider.reset();
    EXPECT_EQ (label.getComponent(), nullptr);
    deliverPostedMessages();
}

//==============================================================================
// A text that is not a value for the knob keeps the value and says so on a red ground for a moment.
TEST_F (InteractiveSliderTest, ARejectedEntryKeepsTheValueAndShowsItOnRed)
{
    // Texts that are valid only for other units, or not numbers at all, must leave a dB knob's
    // value alone and show a red rejection for rejectionShownMs.
    GestureCountingHost host;
    juce::SliderParameterAttachment attachment (*host.parameter, *slider);
    slider->setTextValueSuffix (" dB");
    slider->setValue (0.25, juce::sendNotificationSync);
    // Cleared so only writes and gestures caused by the entries are counted.
    host.gestureBegins = host.valueWrites = 0;

    // Renders the slider and reports whether any Palette::ledRed is found in the image.
    const auto redPixels = [this] {
        const auto image = test::renderComponent (*slider);
        return test::centroidOf (image, Palette::ledRed, 8).has_value();
    };

    // "2k" is a frequency form, "35%" a percent and "120 Hz" another unit, so all three are turned
    // down on a dB knob, like the plain word.
    for (const auto* text : { "loud", "2k", "35%", "120 Hz" })
    {
        SCOPED_TRACE (text);
        doubleClick();
        typeAndConfirm (text);
        deliverPostedMessages();

        EXPECT_FALSE (slider->isEditing());
        EXPECT_EQ (slider->getValue(), 0.25);
        EXPECT_TRUE (slider->isShowingRejection());
        EXPECT_EQ (slider->getReadoutAlpha(), 1.0f);
        EXPECT_EQ (slider->getTimerInterval(), InteractiveSlider::rejectionShownMs);
        EXPECT_TRUE (redPixels());

        // One step ends the rejection and moves to the normal hold before the fade.
        slider->stepReadout(); // the moment is over: the readout waits and fades as after a drag
        EXPECT_FALSE (slider->isShowingRejection());
        EXPECT_EQ (slider->getTimerInterval(), InteractiveSlider::readoutHoldMs);
        EXPECT_FALSE (redPixels());
    }
    EXPECT_EQ (host.valueWrites, 0);
    EXPECT_EQ (host.gestureBegins, 0);

    // After rejections a valid entry with the knob's own unit still commits and leaves no
    // rejection shown.
    doubleClick();
    typeAndConfirm ("0.5 dB");
    deliverPostedMessages();
    EXPECT_EQ (slider->getValue(), 0.5);
    EXPECT_FALSE (slider->isShowingRejection());
}

// Ctrl-click (Cmd-click on macOS) goes back to the default as one gesture, and no drag follows it.
TEST_F (InteractiveSliderTest, ResetClickReturnsToTheDefaultAsOneGesture)
{
    // A 0..1 parameter whose default is 0.3, the value the reset click must return to.
    GestureCountingHost host ({ 0.0f, 1.0f }, 0.3f);
    juce::SliderParameterAttachment attachment (*host.parameter, *slider);
    slider->setValue (0.8, juce::sendNotificationSync);
    // Cleared so the log holds only what the reset click sends.
    host.log.clear();

    const juce::ModifierKeys resetClick (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::commandModifier);
    press (resetClick);
    // A 100 pixel drag would move the value by 0.2; after a reset click it is ignored and the
    // value stays at the default.
    dragTo (centre.translated (0.0f, -100.0f), resetClick);
    release();
    EXPECT_NEAR (slider->getValue(), 0.3, 1.0e-6);
    // The same log a single wheel step gives, which that test calls one gesture.
    EXPECT_EQ (host.log, "bwe");
    EXPECT_EQ (slider->getReadoutAlpha(), 1.0f) << "the value shows, as after any touch";
    EXPECT_EQ (slider->getTimerInterval(), InteractiveSlider::readoutHoldMs);

    press (resetClick); // already there: nothing for the host
    release();
    EXPECT_EQ (host.log, "bwe");

    // The second click of a quick double reset does not open the entry.
    slider->mouseDoubleClick (mouseEventOn (*slider, centre, resetClick, centre, 2));
    // The double click carries the reset modifiers, so it must not open the entry.
    EXPECT_FALSE (slider->isEditing());
}

// The wheel step size is measured rather than assumed, so only the 1 : 8 ratio with Shift is fixed
// by the test.
TEST_F (InteractiveSliderTest, WheelTurnsTheKnobShowsTheValueAndIsFinerWithShift)
{
    GestureCountingHost host;
    juce::SliderParameterAttachment attachment (*host.parameter, *slider);
    slider->setValue (0.5, juce::sendNotificationSync);
    host.log.clear();

    turnWheel (0.1f);
    const auto coarse = slider->getValue() - 0.5;
    // Turning the wheel up raises the value.
    EXPECT_GT (coarse, 0.0);
    EXPECT_EQ (slider->getReadoutAlpha(), 1.0f);
    // A wheel turn shows the readout and starts the hold, as a drag does.
    EXPECT_EQ (slider->getTimerInterval(), InteractiveSlider::readoutHoldMs);
    EXPECT_EQ (host.log, "bwe") << "one gesture per wheel step";

    const auto before = slider->getValue();
    turnWheel (0.1f, juce::ModifierKeys::shiftModifier);
    EXPECT_NEAR (slider->getValue() - before, coarse / 8.0, 1.0e-6); // the parameter holds floats
}
} // namespace
} // namespace tolvar
