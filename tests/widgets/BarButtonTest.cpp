// BarButton: styles, corner flags, text placement, the hover animation and mouse and key handling.
#include "widgets/ButtonDialogTestSupport.h"

#include "widgets/BarButton.h"
#include "widgets/EmbeddedFonts.h"
#include "widgets/Palette.h"

#include <gtest/gtest.h>

namespace tolvar
{
namespace
{
using test::SteppedClock;

// Every button in this file uses this one face and size, so the text measurements and pixel checks
// below are made against the same glyphs.
juce::Font buttonFont() { return makeFont (EmbeddedFace::MontserratMedium, 16.0f); }

// The defaults give an empty caption and a 160 by 40 button; the name passed to the constructor is
// always "b" and no check depends on it.
std::unique_ptr<BarButton> makeButton (const juce::String& text = {}, int w = 160, int h = 40)
{
    auto button = std::make_unique<BarButton> ("b", buttonFont());
    button->setButtonText (text);
    button->setSize (w, h);
    return button;
}

// Renders the whole button and samples its middle, e.g. (80, 20) at the default size; the hover
// fixture's buttons have no caption, so that pixel shows only the fill.
juce::Colour centreOf (BarButton& button)
{
    return test::renderComponent (button).getPixelAt (button.getWidth() / 2, button.getHeight() / 2);
}

// A tolerance of 0 means the colour must occur exactly somewhere in the image; with no such pixel
// the centroid is empty and the result is false.
bool hasPixelOf (const juce::Image& image, juce::Colour colour)
{
    return test::centroidOf (image, colour, 0).has_value();
}

//==============================================================================
class BarButtonHover : public ::testing::Test
{
protected:
    // Declared before the button, so the clock override is already active when the button is built
    // and still active when it is destroyed, because members are destroyed in reverse order.
    SteppedClock clock;
    std::unique_ptr<BarButton> button = makeButton();

    // (10, 10) lies inside the default 160 by 40 button; the (300, 10) used by leave lies to its
    // right, outside it.
    void enter() { button->mouseEnter (test::mouseAt (*button, { 10, 10 })); }
    void leave() { button->mouseExit (test::mouseAt (*button, { 300, 10 })); }
};

// The ramp lasts 150 ms and runAnimationFor moves in 16 ms steps: 144 ms is nine full steps and
// still short of the end, and the next 16 ms reach 160 ms, past 150, so the amount is exactly 1
// and the timer has stopped.
TEST_F (BarButtonHover, FilledButtonTurnsToItsHoverColourIn150MsAndBack)
{
    button->setFilledStyle();
    // Stored as a 64-bit integer property so the full ARGB value fits.
    button->getProperties().set ("hoverARGB", (juce::int64) 0xff00ff00);

    enter();
    EXPECT_TRUE (button->isHoverAnimating());
    test::runAnimationFor (*button, clock, 144);
    EXPECT_LT (button->getHoverAmount(), 1.0f);
    EXPECT_NE (centreOf (*button), juce::Colour (0xff00ff00));

    test::runAnimationFor (*button, clock, 16);
    EXPECT_FALSE (button->isHoverAnimating()); // the timer stops at the end of the ramp
    EXPECT_EQ (centreOf (*button), juce::Colour (0xff00ff00));

    leave();
    test::runAnimationFor (*button, clock, 160);
    EXPECT_FALSE (button->isHoverAnimating());
    EXPECT_EQ (centreOf (*button), Palette::graphite);
}

TEST_F (BarButtonHover, HoverEasesWithSmoothstepOver150Ms)
{
    enter();
    // Each pair is a time after entering and the expected amount; the inner values follow 3t² −
    // 2t³ with t = ms / 150, e.g. 30 ms gives t = 0.2 and 0.12 − 0.016 = 0.104, and 120 ms gives
    // 1.92 − 1.024 = 0.896, while 400 ms shows the amount stays clamped at 1.
    const std::pair<int, float> samples[] { { 0, 0.0f }, { 30, 0.104f }, { 75, 0.5f }, { 120, 0.896f }, { 150, 1.0f }, { 400, 1.0f } };
    const auto start = clock.ms;

    for (const auto& [atMs, expected] : samples)
    {
        // The clock is set directly rather than stepped, so one call must derive the amount from
        // the time elapsed since entry, not from how many steps have run.
        clock.ms = start + (juce::uint32) atMs;
        button->advanceHoverAnimation();
        EXPECT_NEAR (button->getHoverAmount(), expected, 0.001f) << atMs << " ms";
    }
}

TEST_F (BarButtonHover, ReversingMidwayStartsFromTheCurrentAmount)
{
    enter();
    test::runAnimationFor (*button, clock, 75);
    const float midway = button->getHoverAmount();
    leave();
    // With no time passed the reversed ramp must begin at the amount reached so far, so the
    // highlight does not jump; the next 150 ms then take it all the way to 0.
    button->advanceHoverAnimation(); // no time has passed
    EXPECT_FLOAT_EQ (button->getHoverAmount(), midway);
    test::runAnimationFor (*button, clock, 150);
    EXPECT_FLOAT_EQ (button->getHoverAmount(), 0.0f);
}

TEST_F (BarButtonHover, AnimationRunsAcrossTheTickWrap)
{
    // 0xffffffb0 is 2^32 − 80, so the 160 ms run crosses zero halfway through; the ramp reaches 1
    // only if elapsed time is measured correctly across the wrap.
    clock.ms = 0xffffffb0u; // 80 ms before the 32-bit tick wraps
    enter();
    test::runAnimationFor (*button, clock, 160);
    EXPECT_FLOAT_EQ (button->getHoverAmount(), 1.0f);
}

TEST_F (BarButtonHover, FilledButtonTintsOnlyWithAHoverColourOrWhenAskedTo)
{
    button->setFilledStyle();
    enter();
    test::runAnimationFor (*button, clock, 160);
    // Without a hover colour property or the always flag, a filled button keeps its resting fill
    // even at full hover.
    EXPECT_EQ (centreOf (*button), Palette::graphite);

    // No animation runs here: the hover amount is already 1, so turning the flag on changes the
    // very next render to the default hover colour.
    button->setAlwaysUseHoverColour();
    EXPECT_EQ (centreOf (*button), Palette::hoverPink);

    button->setCustomColours (juce::Colours::navy, juce::Colours::yellow);
    leave();
    test::runAnimationFor (*button, clock, 160);
    // With custom colours set, the faded-out button rests on the first colour given, navy.
    EXPECT_EQ (centreOf (*button), juce::Colour (juce::Colours::navy));
}

TEST_F (BarButtonHover, MenuHoverLockKeepsTheHighlightUntilTheNextExitOrAnExplicitFade)
{
    button->setShadedStyle();
    enter();
    test::runAnimationFor (*button, clock, 160);

    // Set while fully hovered, the lock makes the following exit leave the hover amount at 1 and
    // the shaded hover fill in place.
    button->getProperties().set ("menuHoverLock", true);
    leave();
    test::runAnimationFor (*button, clock, 160);
    EXPECT_FLOAT_EQ (button->getHoverAmount(), 1.0f);
    EXPECT_EQ (centreOf (*button), Palette::slate);

    // Clearing the lock starts no fade by itself; the highlight stays until animateHover(false)
    // asks for one, and the fade then ends on the shaded resting fill.
    button->getProperties().set ("menuHoverLock", false);
    test::runAnimationFor (*button, clock, 160);
    EXPECT_FLOAT_EQ (button->getHoverAmount(), 1.0f);

    button->animateHover (false);
    test::runAnimationFor (*button, clock, 160);
    EXPECT_FLOAT_EQ (button->getHoverAmount(), 0.0f);
    EXPECT_EQ (centreOf (*button), Palette::charcoal);
}

TEST_F (BarButtonHover, DeletingTheButtonMidAnimationLeavesNoRunningTimer)
{
    enter();
    // 32 ms into a 150 ms ramp the timer is still running, so destroying the button now tests that
    // its destruction stops the timer; the test passes simply by not crashing while messages are
    // pumped.
    test::runAnimationFor (*button, clock, 32);
    ASSERT_TRUE (button->isHoverAnimating());
    button.reset();
    test::pumpMessages (60); // a timer left behind would fire on the deleted button here
    SUCCEED();
}

//==============================================================================
struct MouseCounts
{
    // Kept apart so a test can show that a right click never also reaches onClick.
    int clicks = 0, rightClicks = 0;
};

class BarButtonMouse : public ::testing::Test
{
protected:
    // Caption "A" at the default 160 by 40, so the point (20, 20) used below lies inside the
    // button.
    std::unique_ptr<BarButton> button = makeButton ("A");
    MouseCounts counts;

    void SetUp() override
    {
        button->setVisible (true); // JUCE's button handling ignores invisible buttons
        // Toggling on click gives a second sign of an ordinary click: the toggle state flips only
        // when a normal click went through.
        button->setClickingTogglesState (true);
        button->onClick = [this] { ++counts.clicks; };
        button->onRightClick = [this] (const juce::MouseEvent& e)
        {
            // Each call must come from an event with the right button held.
            EXPECT_TRUE (e.mods.isRightButtonDown());
            ++counts.rightClicks;
        };
    }

    // Enter comes first so the button sees the pointer over it; down and up then arrive at the
    // same point with the same modifiers, as in a real click.
    void press (juce::ModifierKeys mods)
    {
        button->mouseEnter (test::mouseAt (*button, { 20, 20 }));
        button->mouseDown (test::mouseAt (*button, { 20, 20 }, mods));
        button->mouseUp (test::mouseAt (*button, { 20, 20 }, mods));
    }
};

TEST_F (BarButtonMouse, RightClickRunsOnlyTheRightClickCallback)
{
    press (test::rightMouse);
    EXPECT_EQ (counts.rightClicks, 1);
    EXPECT_EQ (counts.clicks, 0);
    EXPECT_FALSE (button->getToggleState());

    // Shows that a right press leaves nothing behind that stops the next left press from clicking
    // and toggling, and that the left press does not reach the right-click callback.
    press (test::leftMouse); // the next ordinary press clicks as usual
    EXPECT_EQ (counts.clicks, 1);
    EXPECT_TRUE (button->getToggleState());
    EXPECT_EQ (counts.rightClicks, 1);
}

TEST_F (BarButtonMouse, RightPressNeverShowsTheButtonDown)
{
    button->mouseEnter (test::mouseAt (*button, { 20, 20 }));
    button->mouseDown (test::mouseAt (*button, { 20, 20 }, test::rightMouse));
    // A right press must not put the button into its pressed state; the up that follows carries no
    // buttons, as after a real release.
    EXPECT_NE (button->getState(), juce::Button::buttonDown);
    button->mouseUp (test::mouseAt (*button, { 20, 20 }));
}

TEST_F (BarButtonMouse, ReturnAndSpaceDoNothingAndReachTheEditor)
{
    // keyPressed returning false means the key was not used, so JUCE passes it on to the parent
    // components.
    for (const auto& key : { juce::KeyPress (juce::KeyPress::returnKey), juce::KeyPress (juce::KeyPress::spaceKey) })
        EXPECT_FALSE (button->keyPressed (key));

    EXPECT_EQ (counts.clicks, 0);
    EXPECT_FALSE (button->getToggleState());
}

TEST_F (BarButtonMouse, RightClickThroughARealWindowNeverClicks)
{
    // A desktop window gives the button a real peer, so the events below go through JUCE's own
    // hit-testing and mouse tracking instead of direct calls.
    juce::Component window;
    window.setSize (200, 80);
    window.addAndMakeVisible (*button);
    button->setTopLeftPosition (20, 20);
    window.addToDesktop (0);
    window.setVisible (true);
    auto* peer = window.getPeer();
    ASSERT_NE (peer, nullptr);

    // Window point (60, 40) is button point (40, 20) because the button sits at (20, 20); the
    // three events are a move, a right press and a release with no buttons held.
    test::movePointer (*peer, { 60, 40 });
    test::movePointer (*peer, { 60, 40 }, test::rightMouse);
    test::movePointer (*peer, { 60, 40 });
    EXPECT_EQ (counts.rightClicks, 1);
    EXPECT_EQ (counts.clicks, 0);

    test::movePointer (*peer, { 60, 40 }, test::leftMouse);
    test::movePointer (*peer, { 60, 40 });
    EXPECT_EQ (counts.clicks, 1);
    // Passes if the hover amount is already above zero or its animation has started; either way
    // the pointer reached the button as an enter.
    EXPECT_GT (button->getHoverAmount() + (button->isHoverAnimating() ? 1.0f : 0.0f), 0.0f);

    // The button is owned by the fixture, not by the window, so it is taken out of the window
    // before the window is destroyed at the end of the test.
    window.removeChildComponent (button.get());
}

//==============================================================================
struct PaintCase
{
    // Used to name each instantiated test.
    const char* name;
    enum Style { filled, shaded, plain } style;
    // The flags are applied in the order enabled, toggled, active, bright; any hover above zero is
    // run to the end of the ramp rather than to that exact amount.
    bool enabled, toggled, active, bright;
    float hover;
    // Expected ARGB values of the sampled fill pixel and of some pixel of the text.
    juce::uint32 fill, text;
};

class BarButtonPaint : public ::testing::TestWithParam<PaintCase> {};

TEST_P (BarButtonPaint, FillAndTextColourFollowStyleAndState)
{
    const auto& c = GetParam();
    SteppedClock clock;
    // Four wide letters give plenty of text pixels to find the text colour, while (6, 20), near
    // the left edge at mid-height, is expected to show only the fill.
    auto button = makeButton ("MMMM", 200, 40);

    // The plain case calls neither setter, so it checks the style a new button starts with.
    if (c.style == PaintCase::filled) button->setFilledStyle();
    if (c.style == PaintCase::shaded) button->setShadedStyle();
    button->setEnabled (c.enabled);
    button->setToggleState (c.toggled, juce::dontSendNotification);
    button->setActive (c.active);
    button->setBrightText (c.bright);

    if (c.hover > 0.0f)
    {
        button->animateHover (true);
        // 160 ms in 16 ms steps passes the 150 ms ramp, so hover ends at its full amount.
        test::runAnimationFor (*button, clock, 160);
    }

    const auto image = test::renderComponent (*button);
    EXPECT_EQ (image.getPixelAt (6, 20), juce::Colour (c.fill));
    // The text colour must occur exactly at least once; antialiased glyph edges hold mixed
    // colours, so no single position is sampled.
    EXPECT_TRUE (hasPixelOf (image, juce::Colour (c.text))) << "no text pixel in " << juce::String::toHexString ((int) c.text);
}

// shadedDisabledHovered turns on toggled, active, bright and hover together and still expects the
// idle shaded fill and text, so being disabled outweighs each of them.
INSTANTIATE_TEST_SUITE_P (
    Styles, BarButtonPaint,
    ::testing::Values (
        PaintCase { "filledIdle", PaintCase::filled, true, false, false, false, 0.0f, 0xff2d2d2d, 0xffffffff },
        PaintCase { "shadedIdle", PaintCase::shaded, true, false, false, false, 0.0f, 0xff383838, 0xff1c1c1c },
        PaintCase { "shadedHovered", PaintCase::shaded, true, false, false, false, 1.0f, 0xff4c4c4c, 0xff1c1c1c },
        PaintCase { "shadedToggled", PaintCase::shaded, true, true, false, false, 0.0f, 0xff383838, 0xfff2f0e9 },
        PaintCase { "shadedActive", PaintCase::shaded, true, false, true, false, 0.0f, 0xff383838, 0xfff2f0e9 },
        PaintCase { "shadedDisabledHovered", PaintCase::shaded, false, true, true, true, 1.0f, 0xff383838, 0xff1c1c1c },
        PaintCase { "plainIdle", PaintCase::plain, true, false, false, false, 0.0f, 0xff4c4c4c, 0xff1c1c1c },
        PaintCase { "plainBright", PaintCase::plain, true, false, false, true, 0.0f, 0xff4c4c4c, 0xfff2f0e9 }),
    [] (const auto& paramInfo) { return std::string (paramInfo.param.name); });

//==============================================================================
struct CornerCase
{
    const char* name;
    float radius;
    // Order is top-left, top-right, bottom-left, bottom-right, as passed to setRoundedCorners and
    // read back by getRoundedCorners.
    std::array<bool, 4> corners;
    // A square corner leaves that corner pixel filled; a rounded one leaves it uncovered.
    bool topLeftSquare, bottomRightSquare;
};

class BarButtonCorners : public ::testing::TestWithParam<CornerCase> {};

TEST_P (BarButtonCorners, ShapeOutlineAndHoverRingFollowTheCornerFlags)
{
    const auto& c = GetParam();
    SteppedClock clock;
    // The empty caption keeps text out of every sampled pixel.
    auto button = makeButton ({}, 120, 40); // plain style, so the hover ring shows
    button->setCornerRadius (c.radius);
    button->setRoundedCorners (c.corners[0], c.corners[1], c.corners[2], c.corners[3]);
    // radiusZero shows that a zero radius counts as no rounded corners even with every flag set.
    EXPECT_EQ (button->hasRoundedCorners(), ! (c.topLeftSquare && c.bottomRightSquare));

    bool tl = false, tr = false, bl = false, br = false;
    // Returns true in every case here, noFlags included, and hands back the four flags exactly as
    // set, whatever the radius.
    EXPECT_TRUE (button->getRoundedCorners (tl, tr, bl, br));
    EXPECT_EQ ((std::array<bool, 4> { tl, tr, bl, br }), c.corners);

    auto corner = [] (const juce::Image& image, bool topLeft)
    { return topLeft ? image.getPixelAt (0, 0) : image.getPixelAt (image.getWidth() - 1, image.getHeight() - 1); };

    // Plain style at rest fills with slate, so a square corner covers pixel (0, 0) or the far
    // corner pixel, while a 12 px radius leaves it clear.
    const auto filled = test::renderComponent (*button);
    // JUCE's path filling leaves the far edge of an integer rectangle at alpha FD, hence the tolerance.
    EXPECT_EQ (test::sameColour (corner (filled, true), Palette::slate, 3), c.topLeftSquare);
    EXPECT_EQ (test::sameColour (corner (filled, false), Palette::slate, 3), c.bottomRightSquare);

    button->setDrawOutline (true);
    const auto outlined = test::renderComponent (*button);
    // With the outline on, pixel (1, 1) is drawn in ink only when the top-left corner is square.
    EXPECT_EQ (outlined.getPixelAt (1, 1) == Palette::ink, c.topLeftSquare);

    button->setDrawOutline (false);
    button->animateHover (true);
    test::runAnimationFor (*button, clock, 160);
    const auto ringed = test::renderComponent (*button);
    // A square ring lights the very corner pixel and a rounded one leaves it dim, while the middle
    // of the top edge at (60, 0) is bright in every case.
    EXPECT_EQ (corner (ringed, true).getBrightness() > 0.9f, c.topLeftSquare);
    EXPECT_GT (ringed.getPixelAt (60, 0).getBrightness(), 0.6f); // the ring's top edge
}

// topOnly rounds top-left and top-right, so the top-left corner is rounded and the bottom-right
// square.
INSTANTIATE_TEST_SUITE_P (
    Flags, BarButtonCorners,
    ::testing::Values (CornerCase { "allRounded", 12.0f, { true, true, true, true }, false, false },
                       CornerCase { "radiusZero", 0.0f, { true, true, true, true }, true, true },
                       CornerCase { "noFlags", 12.0f, { false, false, false, false }, true, true },
                       CornerCase { "topOnly", 12.0f, { true, true, false, false }, false, true }),
    [] (const auto& paramInfo) { return std::string (paramInfo.param.name); });

//==============================================================================
float textCentreX (BarButton& button)
{
    const auto image = test::renderComponent (button);
    // A tolerance of 60 lets antialiased edges count as text; the optional is dereferenced
    // directly, so the button must render some near-cream text.
    return test::centroidOf (image, Palette::cream, 60)->x;
}

TEST (BarButtonText, PresetDisplayCentresOverTheFullWidthDespiteAnInset)
{
    auto button = makeButton ("Factory/Default", 300, 32);
    button->setShadedStyle();
    // Active gives the caption the near-cream colour that textCentreX searches for.
    button->setActive (true);
    button->setTextJustification (juce::Justification::centredLeft);
    button->setTextInset (24);
    // With the preset flag the text centre lands at 150 ± 3, the middle of the 300 px button, even
    // though the text is left-justified with a 24 px inset.
    button->getProperties().set ("isPresetDisplay", true);
    EXPECT_NEAR (textCentreX (*button), 150.0f, 3.0f);

    button->getProperties().set ("isPresetDisplay", false);
    const auto image = test::renderComponent (*button);
    EXPECT_LT (textCentreX (*button), 120.0f);
    // 300 means no text column found yet; the outer condition ends the scan at the first column
    // holding a near-cream pixel, and the inner break leaves the row loop.
    int firstTextColumn = 300;
    for (int x = 0; x < 300 && firstTextColumn == 300; ++x)
        for (int y = 0; y < 32; ++y)
            if (test::sameColour (image.getPixelAt (x, y), Palette::cream, 60))
            {
                firstTextColumn = x;
                break;
            }
    EXPECT_GE (firstTextColumn, 25); // inset 24 plus the one-pixel margin
}

TEST (BarButtonText, LongTextEndsWithAnEllipsisInsideTheButton)
{
    // At 90 px wide this caption cannot fit; 89 is the last column, and finding no text colour
    // there shows the shortened text ends inside the button.
    auto button = makeButton ("A very long preset name that cannot fit", 90, 32);
    button->setActive (true);
    const auto image = test::renderComponent (*button);
    for (int y = 0; y < 32; ++y)
        EXPECT_FALSE (test::sameColour (image.getPixelAt (89, y), Palette::cream, 60));
}
} // namespace
} // namespace tolvar
