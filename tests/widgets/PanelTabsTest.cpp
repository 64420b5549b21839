// The tabs over the side panels: the current page is lit and inert, the others ask for their page.

#include "ButtonDialogTestSupport.h"
#include "ControlTestSupport.h"
#include "widgets/EmbeddedFonts.h"
#include "widgets/Palette.h"
#include "widgets/PanelTabs.h"

#include <gtest/gtest.h>

namespace tolvar
{
namespace
{
// Calls the component's mouse handlers directly, in the order enter, down, up, all at its centre;
// the down and up carry the left button, the enter carries none.
void clickOn (juce::Component& c)
{
    const auto centre = c.getLocalBounds().getCentre().toFloat();
    c.mouseEnter (test::mouseEventOn (c, centre, {}, centre));
    c.mouseDown (test::mouseEventOn (c, centre, test::leftButton, centre));
    c.mouseUp (test::mouseEventOn (c, centre, test::leftButton, centre));
}

TEST (PanelTabs, TheCurrentPageIsLitAndInertTheOthersAskForTheirs)
{
    // The same checks run once with each tab current, so being lit and inert follows the current
    // index and not the first position.
    for (int current : { 0, 1 })
    {
        SCOPED_TRACE (current);
        PanelTabs tabs ({ "ADVANCED", "TUNING" }, current, makeFont (EmbeddedFace::MontserratMedium, 14.0f));
        tabs.setSize (192, 28);
        juce::Array<int> asked;
        tabs.onSelect = [&asked] (int index) { asked.add (index); };

        // Clicking both tabs must yield exactly one request, for the tab that is not current: with
        // current 0 the array is {1}, with current 1 it is {0}. The current tab's click asks for
        // nothing.
        for (int i = 0; i < 2; ++i)
            clickOn (tabs.getTab (i));
        EXPECT_EQ (asked, juce::Array<int> { 1 - current });

        auto& lit = tabs.getTab (current);
        auto& other = tabs.getTab (1 - current);
        // Pixel row 3 is sampled at each tab's horizontal centre, near the top edge and away from
        // the label text. The lit tab must be purple there and the other graphite.
        const auto image = test::renderComponent (tabs);
        EXPECT_EQ (image.getPixelAt (lit.getBounds().getCentreX(), 3), Palette::purple);
        EXPECT_EQ (image.getPixelAt (other.getBounds().getCentreX(), 3), Palette::graphite);
        // The current tab is kept out of accessibility and keyboard focus, while the other tab
        // still takes focus.
        EXPECT_FALSE (lit.isAccessible());
        EXPECT_FALSE (lit.getWantsKeyboardFocus());
        EXPECT_TRUE (other.getWantsKeyboardFocus());
    }
}

TEST (PanelTabs, ShareTheRowAndRoundOnlyItsOuterEnds)
{
    PanelTabs tabs ({ "ONE", "TWO", "THREE" }, 0, makeFont (EmbeddedFace::MontserratMedium, 14.0f));
    tabs.setSize (200, 28);
    // Two hundred pixels over three tabs: each of the first two gets 66, and the last takes the
    // remainder, 200 - 132 = 68, so the row is filled with no gap.
    EXPECT_EQ (tabs.getTab (0).getBounds(), juce::Rectangle<int> (0, 0, 66, 28));
    EXPECT_EQ (tabs.getTab (1).getBounds(), juce::Rectangle<int> (66, 0, 66, 28));
    EXPECT_EQ (tabs.getTab (2).getBounds(), juce::Rectangle<int> (132, 0, 68, 28));

    // Only the row's outer ends are rounded: the first tab's left corners, the last tab's right
    // corners, and none on the middle tab.
    bool tl, tr, bl, br;
    tabs.getTab (0).getRoundedCorners (tl, tr, bl, br);
    EXPECT_TRUE (tl && bl && ! tr && ! br);
    tabs.getTab (1).getRoundedCorners (tl, tr, bl, br);
    EXPECT_FALSE (tl || tr || bl || br);
    tabs.getTab (2).getRoundedCorners (tl, tr, bl, br);
    EXPECT_TRUE (tr && br && ! tl && ! bl);
}
} // namespace
} // namespace tolvar
