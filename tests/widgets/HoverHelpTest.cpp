// Hover help: shown after the pointer rests on a control, with its name, value and line; hidden by a
// click, a key, the wheel, leaving, or whatever blocks it; placed beside the control inside the area.

#include "ControlTestSupport.h"
#include "widgets/HoverHelp.h"

#include <gtest/gtest.h>

namespace tolvar
{
namespace
{
using namespace tolvar::test;

class HoverHelpTest : public ::testing::Test
{
public:
    HoverHelpTest()
    {
        area.setSize (400, 300);
        for (auto* c : { &knob, &fader, &plain })
            area.addAndMakeVisible (c);
        knob.setBounds (20, 20, 80, 80);
        fader.setBounds (150, 240, 200, 40); // near the bottom: the help goes above it
        plain.setBounds (300, 20, 60, 60);
        knob.addAndMakeVisible (insideKnob);
        insideKnob.setBounds (10, 10, 20, 20);

        area.addChildComponent (help);
        help.watch (area);
        help.add (knob, { "KNOB", "Turns a thing up and down.", [this] { return value; } });
        help.add (fader, { "FADER", "Slides another thing.", {} });
        help.isBlocked = [this] { return blocked; };
        area.addToDesktop (0); // shown, as in a window
        area.setVisible (true);
    }

    ~HoverHelpTest() override { area.removeFromDesktop(); }

    void moveOver (juce::Component& c, juce::Point<float> at = { 5.0f, 5.0f })
    {
        help.mouseMove (mouseEventOn (c, at, {}, at));
    }
    void rest (int ms)
    {
        clock.advance (ms);
        help.step();
    }
    // The pointer comes to the knob from elsewhere and rests there until the help shows.
    bool restOnKnob()
    {
        moveOver (plain);
        moveOver (knob);
        rest (HoverHelp::restMs);
        return help.isShowingHelp();
    }

    ManualClock clock;
    juce::Component area, knob, fader, plain, insideKnob;
    HoverHelp help;
    juce::String value = "50 Hz";
    bool blocked = false;
};

TEST_F (HoverHelpTest, ShowsAfterTheRestWithNameValueAndLine)
{
    moveOver (knob);
    rest (HoverHelp::restMs - 10);
    EXPECT_FALSE (help.isShowingHelp());
    rest (10);
    ASSERT_TRUE (help.isShowingHelp());
    EXPECT_EQ (help.getTarget(), &knob);
    EXPECT_EQ (help.getShownValue(), "50 Hz");
    EXPECT_GE (help.getY(), knob.getBottom()) << "below the control";
    EXPECT_TRUE (area.getLocalBounds().contains (help.getBounds()));

    value = "60 Hz"; // the value follows while the help shows
    rest (HoverHelp::tickMs);
    EXPECT_EQ (help.getShownValue(), "60 Hz");
}

TEST_F (HoverHelpTest, APartOfAControlShowsTheControlsHelpAndOtherComponentsNone)
{
    moveOver (insideKnob);
    rest (HoverHelp::restMs);
    EXPECT_EQ (help.getTarget(), &knob);
    EXPECT_TRUE (help.isShowingHelp());

    moveOver (plain);
    EXPECT_FALSE (help.isShowingHelp());
    rest (HoverHelp::restMs);
    EXPECT_FALSE (help.isShowingHelp());
}

TEST_F (HoverHelpTest, NearTheBottomItOpensAboveTheControl)
{
    moveOver (fader);
    rest (HoverHelp::restMs);
    ASSERT_TRUE (help.isShowingHelp());
    EXPECT_LE (help.getBottom(), fader.getY());
    EXPECT_TRUE (help.getShownValue().isEmpty());
}

TEST_F (HoverHelpTest, MovingBeforeItShowsStartsTheRestAgain)
{
    moveOver (knob, { 5.0f, 5.0f });
    rest (500);
    moveOver (knob, { 20.0f, 5.0f }); // a real move, not a tremble
    rest (500);
    EXPECT_FALSE (help.isShowingHelp());
    moveOver (knob, { 21.0f, 6.0f }); // within a few pixels: still resting
    rest (200);
    EXPECT_TRUE (help.isShowingHelp());
}

struct HideCase
{
    const char* name;
    std::function<void (HoverHelpTest&)> action;
};

// Any click, key or wheel hides it, and it stays away while the pointer stays on that control.
TEST_F (HoverHelpTest, AClickKeyOrWheelHidesItUntilThePointerMovesOn)
{
    const HideCase cases[] {
        { "click", [] (HoverHelpTest& t) { t.help.mouseDown (mouseEventOn (t.knob, { 5, 5 }, leftButton, { 5, 5 })); } },
        { "key", [] (HoverHelpTest& t) { EXPECT_FALSE (t.help.keyPressed (juce::KeyPress ('b'), &t.knob)); } },
        { "wheel", [] (HoverHelpTest& t) { t.help.mouseWheelMove (mouseEventOn (t.knob, { 5, 5 }, {}, { 5, 5 }), {}); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ASSERT_TRUE (restOnKnob());

        c.action (*this);
        EXPECT_FALSE (help.isShowingHelp());
        moveOver (knob, { 30.0f, 30.0f });
        rest (HoverHelp::restMs * 2);
        EXPECT_FALSE (help.isShowingHelp());
    }

    EXPECT_TRUE (restOnKnob()) << "back on the control after leaving it";
}

TEST_F (HoverHelpTest, NeverWhileBlockedAndGoneWhenTheControlIsLeft)
{
    blocked = true;
    moveOver (knob);
    rest (HoverHelp::restMs);
    EXPECT_FALSE (help.isShowingHelp());

    blocked = false;
    ASSERT_TRUE (restOnKnob());
    blocked = true; // a dialog opened meanwhile
    rest (HoverHelp::tickMs);
    EXPECT_FALSE (help.isShowingHelp());

    blocked = false;
    ASSERT_TRUE (restOnKnob());
    help.mouseExit (mouseEventOn (knob, { 5, 5 }, {}, { 5, 5 }));
    EXPECT_FALSE (help.isShowingHelp());
    EXPECT_EQ (help.getTarget(), nullptr);
}

TEST_F (HoverHelpTest, KeysTheControlUsesItselfStillHideIt)
{
    ASSERT_TRUE (restOnKnob());

    // A focused control that uses the key (a knob's arrows) stops it going further up.
    struct KeyEater : juce::Component { bool keyPressed (const juce::KeyPress&) override { return true; } } eater;
    area.addAndMakeVisible (eater);
    eater.setWantsKeyboardFocus (true);
    help.add (eater, { "EATER", "Eats keys.", {} });
    eater.grabKeyboardFocus();
    if (! eater.hasKeyboardFocus (false))
        GTEST_SKIP() << "the display gives no keyboard focus to test windows";
    area.getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::upKey));
    EXPECT_FALSE (help.isShowingHelp());
}
} // namespace
} // namespace tolvar
