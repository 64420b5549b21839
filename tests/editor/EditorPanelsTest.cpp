// The side panels and the links panel: laid out with nothing covered and no empty band, reachable by
// mouse whether the shortcuts are on or off, and the A/B state menu beside the buttons it belongs to.

#include "editor/EditorTestSupport.h"

#include "editor/OrvStateMenu.h"

namespace tolvar
{
namespace
{
// What a child of a panel takes of it: a caption its centred text, anything else its bounds.
juce::Rectangle<int> occupiedArea (juce::Component& child)
{
    if (auto* caption = dynamic_cast<juce::Label*> (&child))
    {
        const auto textWidth = (int) std::ceil (caption->getFont().getStringWidthFloat (caption->getText()));
        return caption->getBounds().withSizeKeepingCentre (juce::jmin (textWidth, caption->getWidth()), caption->getHeight());
    }
    return child.getBounds();
}

class EditorPanels : public test::EditorFixture
{
protected:
    void SetUp() override
    {
        test::EditorFixture::SetUp();
        showInWindow();
    }

    void finishFades() { settle (260); }
};

// Every child of the panel lies inside it; no two overlap (a caption's text never lies under a control or
// another caption); and
// the rows follow each other with no empty band, from a top margin to a bottom margin alike.
TEST_F (EditorPanels, NothingIsCoveredAndNoBandIsEmpty)
{
    constexpr int tallestGap = 28; // the most empty height between two rows of a panel
    for (auto* title : { "ADVANCED PANEL", "TUNING PANEL", "LINKS PANEL" })
    {
        SCOPED_TRACE (title);
        auto& panel = find (title);
        juce::Array<juce::Rectangle<int>> boxes;
        for (auto* child : panel.getChildren())
            boxes.add (occupiedArea (*child));
        ASSERT_GE (boxes.size(), 4);

        for (int i = 0; i < boxes.size(); ++i)
        {
            EXPECT_TRUE (panel.getLocalBounds().reduced (8).contains (boxes[i])) << boxes[i].toString();
            for (int j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE (boxes[i].intersects (boxes[j])) << boxes[i].toString() << " and " << boxes[j].toString();
        }

        // The heights the children take, merged into bands, top to bottom.
        std::vector<juce::Range<int>> bands;
        for (auto& b : boxes)
            bands.push_back (b.getVerticalRange());
        std::sort (bands.begin(), bands.end(), [] (auto a, auto b) { return a.getStart() < b.getStart(); });
        std::vector<juce::Range<int>> merged { bands.front() };
        for (auto band : bands)
        {
            if (band.getStart() <= merged.back().getEnd())
                merged.back() = merged.back().getUnionWith (band);
            else
                merged.push_back (band);
        }

        const auto top = merged.front().getStart(), bottom = panel.getHeight() - merged.back().getEnd();
        EXPECT_LE (top, 24);
        EXPECT_LE (bottom, 28);
        EXPECT_LE (std::abs (top - bottom), 12) << "margins alike at the top and the bottom";
        for (size_t i = 1; i < merged.size(); ++i)
            EXPECT_LE (merged[i].getStart() - merged[i - 1].getEnd(), tallestGap) << "above " << merged[i].getStart();
    }
}

// With the shortcuts off, "+" and the tabs reach both side panels and every control in them.
TEST_F (EditorPanels, TheTuningPanelIsReachedByMouseWithShortcutsOff)
{
    processor.settings.uiShortcutsEnabled = false;
    auto& plus = button ("ADVANCED");
    auto& advanced = find ("ADVANCED PANEL");
    auto& tuning = find ("TUNING PANEL");

    test::click (plus);
    EXPECT_TRUE (advanced.isVisible());
    test::click (button ("TUNING TAB"));
    EXPECT_TRUE (tuning.isVisible());
    EXPECT_FALSE (advanced.isVisible());
    EXPECT_EQ (plus.getButtonText(), "-");

    test::click (button ("HQ"));
    EXPECT_TRUE (processor.settings.hq.load());
    test::click (button ("HQ"));

    test::click (button ("ADVANCED TAB"));
    EXPECT_TRUE (advanced.isVisible());
    EXPECT_FALSE (tuning.isVisible());

    test::click (button ("TUNING TAB"));
    test::click (plus); // "-" closes the panel that is open, the tuning panel here
    EXPECT_FALSE (tuning.isVisible());
    EXPECT_FALSE (advanced.isVisible());
    EXPECT_EQ (plus.getButtonText(), "+");
}

TEST_F (EditorPanels, TheStateMenuOpensBelowTheSlotButtonsWithoutCoveringThem)
{
    for (auto* slot : { "SLOT A", "SLOT B" })
    {
        SCOPED_TRACE (slot);
        test::click (button (slot), juce::ModifierKeys::rightButtonModifier);
        auto* menu = editor->getStateMenuCallout();
        ASSERT_NE (menu, nullptr);
        const auto a = button ("SLOT A").getBounds(), b = button ("SLOT B").getBounds();
        EXPECT_FALSE (menu->getBounds().intersects (a));
        EXPECT_FALSE (menu->getBounds().intersects (b));
        EXPECT_EQ (menu->getRight(), b.getRight()) << "aligned with the pair it belongs to";
        EXPECT_GT (menu->getY(), a.getBottom());
        EXPECT_LE (menu->getY(), a.getBottom() + 8);
        EXPECT_TRUE (editor->getSurface().getLocalBounds().contains (menu->getBounds()));
        editor->dismissStateMenu();
        settle (200);
    }
}
} // namespace
} // namespace tolvar
