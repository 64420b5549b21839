// HoverListBox: the row under the mouse, through real pointer events over the list's rows.
#include "widgets/ButtonDialogTestSupport.h"

#include "widgets/HoverListBox.h"

#include <gtest/gtest.h>

namespace tolvar
{
namespace
{
// A model whose row count can be changed between calls; its rows paint nothing, because only
// hit-testing is tested.
struct RowsModel : juce::ListBoxModel
{
    int rows = 20;
    int getNumRows() override { return rows; }
    void paintListBoxItem (int, juce::Graphics&, int, int, bool) override {}
};

class HoverListBoxTest : public ::testing::Test
{
protected:
    RowsModel model;
    juce::Component window;
    OrvDialog::HoverListBox list { "PresetList", &model };
    int exits = 0;

    void SetUp() override
    {
        list.setRowHeight (28);
        list.onMouseExit = [this] { ++exits; };
        window.setSize (300, 240);
        window.addAndMakeVisible (list);
        // 140 / 28 = 5 whole rows in view.
        list.setBounds (20, 20, 200, 140); // five rows visible
    }

    // Sends a move at list-local coordinates and reads back the row the list has marked as
    // hovered.
    int rowAtListPoint (int x, int y)
    {
        list.mouseMove (test::mouseAt (list, { (float) x, (float) y }));
        return list.getHoverRow();
    }
};

TEST_F (HoverListBoxTest, RowUnderThePointerAccountsForScrollingAndTheEnds)
{
    EXPECT_EQ (list.getHoverRow(), -1);
    // y 30 lies in row 1 (28 to 55), and y 0 lies in row 0.
    EXPECT_EQ (rowAtListPoint (10, 30), 1);
    EXPECT_EQ (rowAtListPoint (10, 0), 0);
    // x 200 equals the list's width, just outside it.
    EXPECT_EQ (rowAtListPoint (200, 30), -1); // at or past the right edge

    list.getViewport()->setViewPosition (0, 56);
    // The view is scrolled two rows (56 px), so y 30 maps to (56 + 30) / 28 = 3.
    EXPECT_EQ (rowAtListPoint (10, 30), 3);

    model.rows = 3;
    list.updateContent();
    list.getViewport()->setViewPosition (0, 0);
    // Three rows end at y 84, so y 100 is past the last row; moving off a row does not count as an
    // exit.
    EXPECT_EQ (rowAtListPoint (10, 100), -1); // below the last row
    EXPECT_EQ (exits, 0);
}

TEST_F (HoverListBoxTest, DragsTrackTheRowLikeMoves)
{
    list.mouseDrag (test::mouseAt (list, { 10.0f, 60.0f }));
    // Drags use the same mapping: y 60 is in row 2.
    EXPECT_EQ (list.getHoverRow(), 2);
}

TEST_F (HoverListBoxTest, RealPointerOverTheRowsLightsExactlyOneRowAndLeavingClearsIt)
{
    window.addToDesktop (0);
    window.setVisible (true);
    auto* peer = window.getPeer();
    ASSERT_NE (peer, nullptr);

    test::movePointer (*peer, { 250, 200 });
    // Peer coordinates: the list starts at y 20, and row 2 begins 2 * 28 below that, with 5 px
    // more to land inside it.
    test::movePointer (*peer, { 60, 20 + 2 * 28 + 5 });
    EXPECT_EQ (list.getHoverRow(), 2);

    test::movePointer (*peer, { 60, 20 + 4 * 28 + 5 }); // across rows: no exit on the way
    EXPECT_EQ (list.getHoverRow(), 4);
    EXPECT_EQ (exits, 0);

    test::movePointer (*peer, { 250, 200 });
    EXPECT_EQ (list.getHoverRow(), -1);
    // Leaving the list clears the row and fires the exit callback once.
    EXPECT_EQ (exits, 1);
}

TEST_F (HoverListBoxTest, ExitWithoutAHoveredRowStillRunsTheCallback)
{
    // The callback runs even though no row was hovered.
    list.mouseExit (test::mouseAt (list, { -10.0f, -10.0f }));
    EXPECT_EQ (exits, 1);
    EXPECT_EQ (list.getHoverRow(), -1);
}
} // namespace
} // namespace tolvar
