// The preset list call-out and the A/B state menu in a running editor.

#include "editor/EditorTestSupport.h"


#include "editor/OrvStateMenu.h"
#include "editor/PresetCalloutContent.h"
#include "state/StateClipboard.h"

namespace tolvar
{
namespace
{
class EditorCallouts : public test::WindowedEditorFixture
{
protected:
    OrvDialog::PresetCalloutContent& openList()
    {
        editor->showPresetCallout();
        auto* callout = editor->getPresetCallout();
        if (callout == nullptr)
            throw std::runtime_error ("the preset list did not open");
        return *dynamic_cast<OrvDialog::PresetCalloutContent*> (callout->getChildComponent (0));
    }

    int rowOf (OrvDialog::PresetCalloutContent& list, const juce::String& label)
    {
        const auto& rows = list.getVisibleRows();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].label == label)
                return (int) i;
        return -1;
    }

    static void emptyClipboard() { StateClipboard::instance().store ({}); }
};

TEST_F (EditorCallouts, ListSpansTheNavigationAndOpensBelowTheDisplayTransparentAndWithoutArrow)
{
    openList();
    auto* callout = editor->getPresetCallout();
    EXPECT_EQ (callout->getParentComponent(), &editor->getSurface());
    // "<" starts at 172, ">" ends at 660; the display ends at 49.
    EXPECT_EQ (callout->getBounds(), juce::Rectangle<int> (172, 55, 488, 10 * 28 + 8));
    EXPECT_EQ (callout->getChildComponent (0)->getBounds(), callout->getLocalBounds());
    EXPECT_LT (callout->getAlpha(), 0.5f); // it fades in rather than appearing at full strength
    settle (250);
    EXPECT_FLOAT_EQ (callout->getAlpha(), 1.0f);

    // The three navigation buttons stay lit while the list is open.
    for (auto* title : { "PREVIOUS PRESET", "PRESET", "NEXT PRESET" })
        EXPECT_TRUE ((bool) button (title).getProperties()["menuHoverLock"]) << title;
    editor->closePresetCallout();
    for (auto* title : { "PREVIOUS PRESET", "PRESET", "NEXT PRESET" })
        EXPECT_FALSE ((bool) button (title).getProperties()["menuHoverLock"]) << title;
}

TEST_F (EditorCallouts, CollapsingASectionShrinksTheListInPlaceAndIsRemembered)
{
    auto& list = openList();
    auto* callout = editor->getPresetCallout();
    const auto topLeft = callout->getPosition();

    list.clickRow (rowOf (list, "FACTORY"));
    EXPECT_EQ (list.getVisibleRows().size(), 4u); // header, separator, save, delete
    EXPECT_EQ (callout->getHeight(), 4 * 28 + 8);
    EXPECT_EQ (callout->getPosition(), topLeft);

    editor->closePresetCallout();
    settle();
    auto& again = openList();
    EXPECT_EQ (again.getVisibleRows().size(), 4u);
    again.clickRow (0);
    EXPECT_EQ (again.getVisibleRows().size(), 31u);
}

TEST_F (EditorCallouts, TheCurrentPresetIsTickedAndScrolledIntoView)
{
    editor->loadPresetByKey ("Factory/Vox Pop Push");
    auto& list = openList();
    const auto current = rowOf (list, "Vox Pop Push");
    ASSERT_GT (current, 10);
    EXPECT_TRUE (list.getVisibleRows()[(size_t) current].current);
    EXPECT_EQ (list.getListBox().getSelectedRow(), current);
    // The row above the current one is at the top, as far as the list can scroll.
    const auto lastTop = (int) list.getVisibleRows().size() * 28 - 10 * 28;
    EXPECT_EQ (list.getListBox().getViewport()->getViewPositionY(), juce::jmin ((current - 1) * 28, lastTop));
    EXPECT_GE (current * 28, list.getListBox().getViewport()->getViewPositionY());
}

TEST_F (EditorCallouts, ClickingAPresetLoadsItAndClosesTheList)
{
    auto& list = openList();
    list.clickRow (rowOf (list, "Snare Big Thump"));
    EXPECT_EQ (editor->getPresetCallout(), nullptr);
    EXPECT_EQ (processor.getPresetKey (0), "Factory/Snare Big Thump");
    settle();
    EXPECT_EQ (presetText(), " Snare Big Thump ");
}

TEST_F (EditorCallouts, DeletingIsOfferedOnlyForUserPresets)
{
    EXPECT_FALSE (openList().canDeletePreset());
    editor->closePresetCallout();

    editor->savePresetNamed ("Mine");
    EXPECT_TRUE (openList().canDeletePreset());
}

TEST_F (EditorCallouts, ClosingTheListBlocksReopeningFor220Ms)
{
    clock.ms = 0xffffff00u; // the block lasts across the tick's wrap
    const auto togglePresetList = [this] { editor->handleCommandMessage (commands::cmdTogglePresetList); };
    togglePresetList();
    ASSERT_NE (editor->getPresetCallout(), nullptr);

    togglePresetList();
    EXPECT_EQ (editor->getPresetCallout(), nullptr);
    clock.advance (200);
    togglePresetList();
    EXPECT_EQ (editor->getPresetCallout(), nullptr);
    clock.advance (30);
    togglePresetList();
    EXPECT_NE (editor->getPresetCallout(), nullptr);
}

// In a real window the open list holds the mouse: a click on the display closes the list and is used
// up by it, so it never reopens the list.
TEST_F (EditorCallouts, ClickingTheDisplayInAWindowOpensAndClosesTheList)
{
    editor->toFront (true); // the foreground window: JUCE closes call-outs of background apps by itself
    settle (100);
    ASSERT_TRUE (juce::Process::isForegroundProcess());
    ASSERT_NE (editor->getPeer(), nullptr);
    const auto display = button ("PRESET").getBounds().getCentre().toFloat();

    clickAt (display);
    ASSERT_NE (editor->getPresetCallout(), nullptr);
    settle (250);

    clickAt (display);
    settle (100);
    EXPECT_EQ (editor->getPresetCallout(), nullptr);

    clock.advance (230); // past the block that closing the list arms
    clickAt (display);
    EXPECT_NE (editor->getPresetCallout(), nullptr);
}

// A click anywhere outside the open list closes it and arms the same block as P and a click on the
// name: a second click on the name right after does not open the list again.
TEST_F (EditorCallouts, AClickOutsideTheListClosesItAndBlocksReopeningFor220Ms)
{
    editor->toFront (true);
    settle (100);
    ASSERT_TRUE (juce::Process::isForegroundProcess());

    openList();
    settle (250);
    clickAt ({ 300.0f, 480.0f }); // the background below the list
    settle (50);
    ASSERT_EQ (editor->getPresetCallout(), nullptr);

    editor->clickPresetDisplay();
    EXPECT_EQ (editor->getPresetCallout(), nullptr);
    clock.advance (230);
    editor->clickPresetDisplay();
    EXPECT_NE (editor->getPresetCallout(), nullptr);
}

TEST_F (EditorCallouts, StateMenuShowsTheSlotsTitleAndPasteOnlyWithAClipboard)
{
    emptyClipboard();
    auto& menu = openStateMenu (1);
    EXPECT_EQ (menu.getButton (0).getButtonText(), "Copy B to A");
    EXPECT_FALSE (menu.getButton (2).isEnabled());
    EXPECT_EQ (menu.getBounds().getWidth(), 240);
    EXPECT_EQ (menu.getBounds().getHeight(), 6 * 30 + 8);
    EXPECT_TRUE (processor.isStateA()) << "right-clicking B never switches";

    test::click (menu.getButton (1)); // Copy state
    EXPECT_EQ (editor->getStateMenuCallout(), nullptr);
    EXPECT_TRUE (openStateMenu (0).getButton (2).isEnabled());
    EXPECT_EQ (openStateMenu (0).getButton (0).getButtonText(), "Copy A to B");
}

TEST_F (EditorCallouts, RightClickOnASlotOpensItsMenuWithoutSwitching)
{
    test::click (button ("SLOT B"), juce::ModifierKeys::rightButtonModifier);
    ASSERT_NE (editor->getStateMenuCallout(), nullptr);
    EXPECT_TRUE (processor.isStateA());
}

TEST_F (EditorCallouts, StateMenuActionsOnBothSlots)
{
    emptyClipboard();
    // A holds drive 20, B drive 80.
    test::setReal (processor, ids::bassDrive, 20.0f);
    processor.switchToSlotB();
    test::setReal (processor, ids::bassDrive, 80.0f);
    processor.switchToSlotA();

    // Paste with an empty clipboard does nothing.
    test::click (openStateMenu (1).getButton (2));
    processor.switchToSlotB();
    EXPECT_FLOAT_EQ (test::realValueOf (processor, ids::bassDrive), 80.0f);
    processor.switchToSlotA();

    // "Copy B to A" with A active makes B's settings live.
    test::click (openStateMenu (1).getButton (0));
    EXPECT_FLOAT_EQ (test::realValueOf (processor, ids::bassDrive), 80.0f);

    // Reset A to the defaults.
    test::click (openStateMenu (0).getButton (3));
    EXPECT_FLOAT_EQ (test::realValueOf (processor, ids::bassDrive), 0.0f);
    EXPECT_EQ (processor.getPresetKey (0), "Factory/Default");

    // Copy B's state, paste it into A.
    test::click (openStateMenu (1).getButton (1));
    test::click (openStateMenu (0).getButton (2));
    EXPECT_FLOAT_EQ (test::realValueOf (processor, ids::bassDrive), 80.0f);
}

TEST_F (EditorCallouts, TheClipboardIsSharedByEveryInstanceInTheProcess)
{
    emptyClipboard();
    editor->loadPresetByKey ("Factory/Kick Drum Huge");
    test::click (openStateMenu (0).getButton (1));

    TolvarAudioProcessor otherProcessor;
    otherProcessor.prepareToPlay (48000.0, 512);
    TolvarAudioProcessorEditor other (otherProcessor);
    other.setVisible (true);
    other.showStateMenu (0, test::titled (other, "SLOT A"));
    auto* menu = dynamic_cast<OrvStateMenu*> (other.getStateMenuCallout()->getChildComponent (0));
    ASSERT_NE (menu, nullptr);
    ASSERT_TRUE (menu->getButton (2).isEnabled());
    test::click (menu->getButton (2));

    EXPECT_EQ (otherProcessor.getPresetKey (0), "Factory/Kick Drum Huge");
    EXPECT_EQ (test::realValueOf (otherProcessor, ids::bassDrive), test::realValueOf (processor, ids::bassDrive));
    EXPECT_EQ (otherProcessor.getSlotInfo (0).baseline, processor.getSlotInfo (0).baseline);
}

TEST_F (EditorCallouts, AFadingStateMenuNoLongerHoldsTheMouse)
{
    openStateMenu (1);
    juce::Component::SafePointer<juce::CallOutBox> menu (editor->getStateMenuCallout());
    editor->dismissStateMenu();
    EXPECT_EQ (editor->getStateMenuCallout(), nullptr);
    if (menu != nullptr)
    {
        EXPECT_FALSE (menu->isCurrentlyModal());
    }
    EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), nullptr);
    settle (300);
    EXPECT_EQ (menu, nullptr);
}

TEST_F (EditorCallouts, OpeningOneCalloutClosesTheOther)
{
    openStateMenu (0);
    openList();
    EXPECT_EQ (editor->getStateMenuCallout(), nullptr);
    openStateMenu (1);
    EXPECT_EQ (editor->getPresetCallout(), nullptr);
}
} // namespace
} // namespace tolvar
