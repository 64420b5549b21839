// The fader's value label: show while dragged, hold, fade out, resting text back; all tick by tick.

#include "ControlTestSupport.h"
#include "widgets/ValueLabelFader.h"

#include <gtest/gtest.h>

namespace tolvar
{
namespace
{
using namespace tolvar::test;
using State = ValueLabelFader::State;

// Each test gets a horizontal slider with no text box, ranging 0 to 100 and sized 200 by 40. It
// also gets a label held by pointer, so a test can delete it early, and a manual clock that
// stepAfter advances.
class ValueLabelFaderTest : public ::testing::Test
{
protected:
    ValueLabelFaderTest()
    {
        slider.setSliderStyle (juce::Slider::LinearHorizontal);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        slider.setRange (0.0, 100.0);
        slider.setSize (200, 40);
    }

    // The value text is the slider value with no decimals and a percent sign, so 37 gives "37%".
    // "DRIVE" is the resting text, and hold and fade default to 2.5 and 0.15 seconds.
    std::unique_ptr<ValueLabelFader> makeFader (bool showIdleText, double holdSeconds = 2.5, double fadeSeconds = 0.15)
    {
        return std::make_unique<ValueLabelFader> (slider, *label, [this] { return juce::String (slider.getValue(), 0) + "%"; },
                                                  showIdleText, "DRIVE", holdSeconds, fadeSeconds);
    }

    // A click without movement: JUCE's slider still runs drag start and drag end.
    void pressAt (float x) { slider.mouseDown (mouseEventOn (slider, { x, 20.0f }, leftButton, { x, 20.0f })); }
    // Releases at the same x with no button held, so the drag ends without moving the value
    // further.
    void release (float x) { slider.mouseUp (mouseEventOn (slider, { x, 20.0f }, {}, { x, 20.0f })); }

    // Advances the clock by ms milliseconds, then runs one fader tick, so each state change can be
    // pinned to an exact time.
    void stepAfter (ValueLabelFader& fader, int ms)
    {
        clock.advance (ms);
        fader.step();
    }

    ManualClock clock;
    juce::Slider slider;
    std::unique_ptr<juce::Label> label = std::make_unique<juce::Label>();
};

TEST_F (ValueLabelFaderTest, ShowsTheValueHoldsItThenFadesBackToTheName)
{
    auto fader = makeFader (true);
    EXPECT_EQ (fader->getState(), State::resting);
    EXPECT_EQ (label->getText(), "DRIVE");
    bool clicks = true, childClicks = true;
    label->getInterceptsMouseClicks (clicks, childClicks);
    // The label must pass clicks on to the slider, both for itself and for its children.
    EXPECT_FALSE (clicks || childClicks);

    pressAt (100.0f);
    EXPECT_EQ (fader->getState(), State::valueShown);
    EXPECT_EQ (label->getAlpha(), 1.0f);
    EXPECT_TRUE (label->getText().endsWith ("%"));
    slider.setValue (37.0, juce::sendNotificationSync);
    EXPECT_EQ (label->getText(), "37%") << "the text follows the value while dragging";

    release (100.0f);
    EXPECT_EQ (fader->getState(), State::valueHeld);

    // The hold is 2500 ms: the value is still held after 2499 ms, and one more millisecond starts
    // the fade-out.
    stepAfter (*fader, 2499);
    EXPECT_EQ (fader->getState(), State::valueHeld);
    stepAfter (*fader, 1);
    EXPECT_EQ (fader->getState(), State::valueFadingOut);

    // The fade is 150 ms, so at 75 ms the label is at half opacity. The value text stays until the
    // fade-out ends.
    stepAfter (*fader, 75);
    EXPECT_NEAR (label->getAlpha(), 0.5f, 0.01f);
    EXPECT_EQ (label->getText(), "37%");

    // At 150 ms the label switches to the resting text at zero opacity and fades it in over
    // another 150 ms. After that the state is resting and the timer stops.
    stepAfter (*fader, 75);
    EXPECT_EQ (fader->getState(), State::restingFadingIn);
    EXPECT_EQ (label->getText(), "DRIVE");
    EXPECT_EQ (label->getAlpha(), 0.0f);
    EXPECT_FALSE (fader->isShowingValue());

    stepAfter (*fader, 75);
    EXPECT_NEAR (label->getAlpha(), 0.5f, 0.01f);
    stepAfter (*fader, 75);
    EXPECT_EQ (fader->getState(), State::resting);
    EXPECT_EQ (label->getAlpha(), 1.0f);
    EXPECT_FALSE (fader->isTimerRunning());
}

TEST_F (ValueLabelFaderTest, HiddenAtRestFadesTheValueInAndHidesAgain)
{
    auto fader = makeFader (false);
    // With no idle text, the label starts hidden and stays hidden at rest.
    EXPECT_FALSE (label->isVisible());
    EXPECT_EQ (fader->getState(), State::hidden);

    pressAt (50.0f);
    EXPECT_EQ (fader->getState(), State::valueFadingIn);
    EXPECT_TRUE (label->isVisible());
    EXPECT_EQ (label->getAlpha(), 0.0f);

    // From hidden, the value fades in over 50 ms, not over the 150 ms fade: half opacity at 25 ms,
    // full at 50 ms. The timer then stops while the value is shown.
    stepAfter (*fader, 25);
    EXPECT_NEAR (label->getAlpha(), 0.5f, 0.01f);
    stepAfter (*fader, 25);
    EXPECT_EQ (fader->getState(), State::valueShown);
    EXPECT_EQ (label->getAlpha(), 1.0f);
    EXPECT_FALSE (fader->isTimerRunning());

    release (50.0f);
    // A 2500 ms hold, then the 150 ms fade-out, ends hidden with empty text and no timer running.
    stepAfter (*fader, 2500);
    stepAfter (*fader, 150);
    EXPECT_EQ (fader->getState(), State::hidden);
    EXPECT_FALSE (label->isVisible());
    EXPECT_TRUE (label->getText().isEmpty());
    EXPECT_FALSE (fader->isTimerRunning());
}

TEST_F (ValueLabelFaderTest, QuickClickOnAHiddenLabelStillHoldsAtFullOpacity)
{
    auto fader = makeFader (false);
    // A release 10 ms into the 50 ms fade-in jumps to the held state at full opacity. The next
    // tick keeps it there rather than resuming the fade.
    pressAt (50.0f);
    stepAfter (*fader, 10);
    release (50.0f);
    EXPECT_EQ (fader->getState(), State::valueHeld);
    EXPECT_EQ (label->getAlpha(), 1.0f);
    stepAfter (*fader, 16);
    EXPECT_EQ (label->getAlpha(), 1.0f);
}

TEST_F (ValueLabelFaderTest, AutomationAtRestDoesNotShowTheValue)
{
    auto fader = makeFader (true);
    // A value change with no drag, as automation makes, leaves the resting text and state alone.
    slider.setValue (80.0, juce::sendNotificationSync);
    EXPECT_EQ (label->getText(), "DRIVE");
    EXPECT_EQ (fader->getState(), State::resting);
}

TEST_F (ValueLabelFaderTest, NewDragDuringTheFadeRestartsTheSequence)
{
    auto fader = makeFader (true);
    pressAt (100.0f);
    release (100.0f);
    // The 2500 ms hold, then 100 ms into the 150 ms fade-out.
    stepAfter (*fader, 2500);
    stepAfter (*fader, 100);
    ASSERT_EQ (fader->getState(), State::valueFadingOut);

    // A new press during the fade goes straight back to showing the value at full opacity.
    pressAt (120.0f);
    EXPECT_EQ (fader->getState(), State::valueShown);
    EXPECT_EQ (label->getAlpha(), 1.0f);
    EXPECT_TRUE (label->getText().endsWith ("%"));
}

TEST_F (ValueLabelFaderTest, DurationsAreRoundedAndAZeroFadeBecomesTheDefault)
{
    struct Case { double hold, fade; int holdMs, fadeMs; };
    // Durations are rounded to whole milliseconds, so 0.0016 s gives 2 ms. A negative hold gives 0
    // ms, and a fade that rounds to 0 ms, from 0 or 0.0004 s, is replaced by 150 ms.
    const Case cases[] = { { 2.5, 0.15, 2500, 150 }, { 0.0, 0.0, 0, 150 }, { -1.0, 0.0004, 0, 150 },
                           { 0.0016, 0.0016, 2, 2 } };

    for (const auto& c : cases)
    {
        auto fader = makeFader (true, c.hold, c.fade);
        EXPECT_EQ (fader->getHoldMs(), c.holdMs);
        EXPECT_EQ (fader->getFadeMs(), c.fadeMs);
    }
}

TEST_F (ValueLabelFaderTest, KeepsTheSlidersOwnCallbacksAndGivesThemBack)
{
    // The fader wraps the slider's own three callbacks. While it lives, each still runs once per
    // press and release; the press at 30 moves the value, which gives the one change.
    int starts = 0, ends = 0, changes = 0;
    slider.onDragStart = [&] { ++starts; };
    slider.onDragEnd = [&] { ++ends; };
    slider.onValueChange = [&] { ++changes; };

    {
        auto fader = makeFader (true);
        pressAt (30.0f);
        release (30.0f);
        EXPECT_EQ (starts, 1);
        EXPECT_EQ (ends, 1);
        EXPECT_EQ (changes, 1);
        EXPECT_EQ (fader->getState(), State::valueHeld);
    }

    // Once the fader is gone, the slider's callbacks are the originals again, so calling each one
    // directly raises its counter to 2.
    slider.onDragStart();
    slider.onDragEnd();
    slider.onValueChange();
    EXPECT_EQ (starts, 2);
    EXPECT_EQ (ends, 2);
    EXPECT_EQ (changes, 2);
}

TEST_F (ValueLabelFaderTest, SurvivesTheLabelOrTheSliderGoingFirst)
{
    auto fader = makeFader (true);
    pressAt (100.0f);
    release (100.0f);
    // After 2600 ms the fader is 100 ms into the fade-out.
    stepAfter (*fader, 2600);

    label.reset(); // mid-fade
    // With the label deleted, the next tick must stop the timer.
    stepAfter (*fader, 16);
    EXPECT_FALSE (fader->isTimerRunning());
    pressAt (10.0f); // the handlers find no label and do nothing
    release (10.0f);

    auto otherSlider = std::make_unique<juce::Slider>();
    juce::Label otherLabel;
    // A second fader with no value-text function, whose slider is deleted before the fader itself.
    auto other = std::make_unique<ValueLabelFader> (*otherSlider, otherLabel, nullptr, true, "MIX", 1.0, 0.1);
    otherSlider.reset();
    other.reset(); // must not touch the deleted slider
    SUCCEED();
}

TEST_F (ValueLabelFaderTest, SetLabelFontAppliesFontAndColour)
{
    auto fader = makeFader (true);
    fader->setLabelFont (juce::Font (19.0f), juce::Colour (0xffe6e7e8));
    EXPECT_FLOAT_EQ (label->getFont().getHeight(), 19.0f);
    EXPECT_EQ (label->findColour (juce::Label::textColourId), juce::Colour (0xffe6e7e8));
}
} // namespace
} // namespace tolvar
