// HitboxButton: the shade drawn by OrvaneHitboxLNF follows the animated hover amount.
#include "widgets/ButtonDialogTestSupport.h"

#include "widgets/HitboxButton.h"
#include "widgets/OrvaneHitboxLNF.h"

#include <gtest/gtest.h>

namespace tolvar
{
namespace
{
// A SteppedClock drives the hover animation; the look and feel is installed in SetUp and removed
// in TearDown, so the button keeps no pointer to it.
class HitboxHover : public ::testing::Test
{
protected:
    test::SteppedClock clock;
    OrvaneHitboxLNF look;
    HitboxButton button;
    int clicks = 0;

    void SetUp() override
    {
        button.setLookAndFeel (&look);
        button.setSize (128, 64);
        button.setVisible (true); // JUCE's button handling ignores invisible buttons
        button.onClick = [this] { ++clicks; };
    }

    void TearDown() override { button.setLookAndFeel (nullptr); }

    // Samples the centre pixel of the 128 by 64 button.
    int shadeAlpha() { return test::renderComponent (button).getPixelAt (64, 32).getAlpha(); }
};

TEST_F (HitboxHover, ShadeFadesInOver150MsAndOutAgain)
{
    EXPECT_TRUE (test::isBlank (test::renderComponent (button)));

    button.mouseEnter (test::mouseAt (button, { 10, 10 }));
    // 48 ms into the 150 ms fade, the shade is strictly between none and its full alpha of 204.
    test::runAnimationFor (button, clock, 48);
    const int partway = shadeAlpha();
    EXPECT_GT (partway, 0);
    EXPECT_LT (partway, 204);

    // 48 + 112 = 160 ms, past the fade, so the animation has ended at full shade.
    test::runAnimationFor (button, clock, 112);
    EXPECT_FALSE (button.isHoverAnimating());
    EXPECT_EQ (shadeAlpha(), 204);
    EXPECT_FLOAT_EQ (static_cast<HoverAmountSource&> (button).getHoverAmount(), 1.0f);

    button.mouseExit (test::mouseAt (button, { 200, 10 }));
    test::runAnimationFor (button, clock, 160);
    EXPECT_TRUE (test::isBlank (test::renderComponent (button)));
}

TEST_F (HitboxHover, PressKeepsTheShadeAndReleaseClicks)
{
    button.mouseEnter (test::mouseAt (button, { 10, 10 }));
    button.mouseDown (test::mouseAt (button, { 10, 10 }, test::leftMouse));
    // While the button is pressed, the shade keeps rising to full.
    test::runAnimationFor (button, clock, 160);
    EXPECT_EQ (shadeAlpha(), 204);

    button.mouseUp (test::mouseAt (button, { 10, 10 }, test::leftMouse));
    EXPECT_EQ (clicks, 1);
}

TEST (HitboxButton, DeletedMidAnimationStopsItsTimer)
{
    test::SteppedClock clock;
    auto button = std::make_unique<HitboxButton>();
    button->setSize (50, 50);
    button->mouseEnter (test::mouseAt (*button, { 5, 5 }));
    ASSERT_TRUE (button->isHoverAnimating());
    // Deleting while animating, then pumping for 60 ms, would let a stray timer fire on the freed
    // button.
    button.reset();
    test::pumpMessages (60);
    SUCCEED();
}
} // namespace
} // namespace tolvar
