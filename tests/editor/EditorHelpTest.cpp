// The hover help over the editor's controls, and the signs that commands give of what they did.

#include "editor/EditorTestSupport.h"

#include "editor/ControlHelp.h"
#include "widgets/CommandNotice.h"
#include "widgets/EphemeralOverlay.h"
#include "widgets/HoverHelp.h"

namespace tolvar
{
namespace
{
class EditorHelp : public test::WindowedEditorFixture
{
protected:
    HoverHelp& help() { return onSurface<HoverHelp>(); }

    // The pointer comes to rest on a control (from somewhere without help) for the help's rest time.
    void restOn (juce::Component& control)
    {
        const auto centre = control.getLocalBounds().getCentre().toFloat();
        help().mouseMove (test::mouseEventOn (editor->getSurface(), { 300.0f, 500.0f }, {}, { 300.0f, 500.0f }));
        help().mouseEnter (test::mouseEventOn (control, centre, {}, centre));
        clock.advance (HoverHelp::restMs);
        help().step();
    }

    // Every component a user can point at and act on: titled, and neither a panel, a row of tabs nor a part
    // of the zoom row.
    void collectControls (juce::Component& root, juce::Array<juce::Component*>& controls)
    {
        for (auto* child : root.getChildren())
        {
            const auto title = child->getTitle();
            const bool container = title.endsWith ("PANEL") || title.endsWith ("TABS");
            const bool zoomPart = title.startsWith ("ZOOM ");
            if (title.isNotEmpty() && ! container && ! zoomPart && child->isAccessible())
                controls.add (child);
            collectControls (*child, controls);
        }
    }
};

TEST_F (EditorHelp, EveryControlExplainsItself)
{
    juce::Array<juce::Component*> controls;
    collectControls (editor->getSurface(), controls);
    ASSERT_GE (controls.size(), 40);

    for (auto* control : controls)
    {
        SCOPED_TRACE (control->getTitle());
        const auto* entry = help().entryFor (*control);
        ASSERT_NE (entry, nullptr);
        EXPECT_TRUE (entry->name.isNotEmpty());
        EXPECT_GE (entry->description.length(), 20);
        EXPECT_LE (entry->description.length(), 100) << "one line, two at most on screen";
    }
}

TEST_F (EditorHelp, RestingOnAControlShowsItsNameValueAndLine)
{
    test::setReal (processor, ids::outputGain, -6.0f);
    auto& out = find ("OUT");
    restOn (out);
    ASSERT_TRUE (help().isShowingHelp());
    EXPECT_EQ (help().getTarget(), &out);
    EXPECT_EQ (help().getShownValue(), "-6.0 dB");
    EXPECT_EQ (help().entryFor (out)->name, "OUTPUT");

    restOn (button ("BYP"));
    EXPECT_EQ (help().getShownValue(), "Off");
    restOn (button ("POLARITY")); // in a closed panel: not showing, so no help
    EXPECT_FALSE (help().isShowingHelp());
}

// With the real pointer and keys of a window: the help comes after the rest, and goes with a click or
// a key, which still do what they do.
TEST_F (EditorHelp, AClickOrAKeyHidesIt)
{
    const auto restAt = [&] (juce::Point<float> p) {
        pointAt ({ 300.0f, 500.0f });
        pointAt (p);
        clock.advance (HoverHelp::restMs);
        help().step();
    };

    const auto width = find ("WIDTH").getBounds().getCentre().toFloat();
    restAt (width);
    ASSERT_TRUE (help().isShowingHelp());
    EXPECT_EQ (help().getTarget(), &find ("WIDTH"));
    pointAt (width, test::leftMouse);
    pointAt (width);
    EXPECT_FALSE (help().isShowingHelp());

    restAt (find ("FREQ HI").getBounds().getCentre().toFloat());
    ASSERT_TRUE (help().isShowingHelp());
    EXPECT_TRUE (editor->getPeer()->handleKeyPress (juce::KeyPress ('b', {}, 'b')));
    EXPECT_FALSE (help().isShowingHelp());
    EXPECT_GT (test::valueOf (processor, ids::bypassOn), 0.5f) << "the key still bypasses";
}

TEST_F (EditorHelp, NeverOverAnOpenDialogOrList)
{
    editor->showPresetCallout();
    restOn (find ("RESO"));
    EXPECT_FALSE (help().isShowingHelp());
    editor->closePresetCallout();

    restOn (find ("RESO"));
    ASSERT_TRUE (help().isShowingHelp());
    editor->promptSavePreset(); // by the keyboard, say: the help goes at the next tick
    clock.advance (HoverHelp::tickMs);
    help().step();
    EXPECT_FALSE (help().isShowingHelp());
    restOn (find ("GRIT"));
    EXPECT_FALSE (help().isShowingHelp());
}

//==============================================================================
TEST_F (EditorHelp, TheBypassCommandFlashesBypAsTheOtherCommandsFlashTheirs)
{
    editor->handleCommandMessage (commands::cmdToggleBypass);
    auto* flash = test::visibleFlashIn (*editor);
    ASSERT_NE (flash, nullptr);
    EXPECT_EQ (flash->getBounds(), button ("BYP").getBounds());
    EXPECT_GT (test::valueOf (processor, ids::bypassOn), 0.5f);
}

TEST_F (EditorHelp, TheLimiterCommandSaysTheModeWhenItsPanelIsClosed)
{
    auto& notice = onSurface<CommandNotice>();
    editor->handleCommandMessage (commands::cmdCycleLimiterMode);
    ASSERT_TRUE (notice.isShowingNotice());
    EXPECT_EQ (notice.getNoticeValue(), "SAFE");
    editor->handleCommandMessage (commands::cmdCycleLimiterMode);
    EXPECT_EQ (notice.getNoticeValue(), "AGGRO");
    clock.advance (CommandNotice::fadeInMs + CommandNotice::holdMs + CommandNotice::fadeOutMs);
    notice.step();
    ASSERT_FALSE (notice.isShowingNotice());

    // With the advanced panel open the limiter button itself shows the mode.
    test::click (button ("ADVANCED"));
    editor->handleCommandMessage (commands::cmdCycleLimiterMode);
    EXPECT_FALSE (notice.isShowingNotice());
    EXPECT_EQ (button ("LIMITER MODE").getButtonText(), "OFF");
}
} // namespace
} // namespace tolvar
