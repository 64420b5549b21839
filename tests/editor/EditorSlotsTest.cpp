// The A/B slots as the editor shows them: switching, the preset name with its " *", and following
// the processor when slot state changes behind the editor's back (a host restoring a project).

#include "core/PluginInfo.h"
#include "editor/EditorTestSupport.h"
#include "support/ScratchFolder.h"

namespace tolvar
{
namespace
{
class EditorSlots : public test::EditorFixture
{
protected:
    // A tracked change as the user makes it, then the processor's and the editor's catch-up.
    void edit (const char* id, float real)
    {
        test::setReal (processor, id, real);
        settle();
    }

    // Past every guard window (the processor's runs on the real clock).
    void waitOutGuards()
    {
        clock.advance (1000);
        settle (250);
    }

    bool slotAActive() { return button ("SLOT A").isActive() && ! button ("SLOT B").isActive(); }
};

TEST_F (EditorSlots, ClickingASlotSwitchesOnceAndLightsIt)
{
    test::setReal (processor, ids::bassDrive, 40.0f);
    test::click (button ("SLOT B"));
    EXPECT_FALSE (processor.isStateA());
    EXPECT_FALSE (slotAActive());
    test::setReal (processor, ids::bassDrive, 70.0f);

    test::click (button ("SLOT A"));
    test::click (button ("SLOT A"));
    EXPECT_TRUE (processor.isStateA());
    EXPECT_TRUE (slotAActive());
    EXPECT_FLOAT_EQ (test::realValueOf (processor, ids::bassDrive), 40.0f);

    // B kept what it had when the user left it.
    test::click (button ("SLOT B"));
    EXPECT_FLOAT_EQ (test::realValueOf (processor, ids::bassDrive), 70.0f);
}

TEST_F (EditorSlots, SwitchingNeverTouchesBypass)
{
    processor.parameters.getParameter (ids::bypassOn)->setValueNotifyingHost (1.0f);
    test::click (button ("SLOT B"));
    test::click (button ("SLOT A"));
    EXPECT_GT (test::valueOf (processor, ids::bypassOn), 0.5f);
}

TEST_F (EditorSlots, PresetNameShowsTheStarExactlyWhenTheProcessorSaysDirty)
{
    waitOutGuards();
    EXPECT_EQ (presetText(), " Default ");

    edit (ids::mainDriveQ, 80.0f);
    EXPECT_TRUE (processor.getSlotInfo (0).dirty);
    EXPECT_EQ (presetText(), " Default * ");

    // Back to the baseline's displayed value: clean again.
    edit (ids::mainDriveQ, 50.0f);
    EXPECT_FALSE (processor.getSlotInfo (0).dirty);
    EXPECT_EQ (presetText(), " Default ");

    // Bypass is never an edit.
    processor.parameters.getParameter (ids::bypassOn)->setValueNotifyingHost (1.0f);
    settle();
    EXPECT_EQ (presetText(), " Default ");
}

TEST_F (EditorSlots, EditsRightAfterASlotSwitchAreThatSlotsOwnContent)
{
    waitOutGuards();
    test::click (button ("SLOT B"));
    // The burst of changes a switch brings, within 60 ms: not an edit.
    clock.advance (30);
    edit (ids::tol, 20.0f);
    EXPECT_EQ (presetText(), " Default ");

    // A change after the windows is.
    waitOutGuards();
    edit (ids::tol, 30.0f);
    EXPECT_EQ (presetText(), " Default * ");
    EXPECT_TRUE (processor.getSlotInfo (1).dirty);
}

TEST_F (EditorSlots, RecapturingTheBaselineMakesTheEditedSettingsTheCleanState)
{
    waitOutGuards();
    edit (ids::bassAmplitude, 42.0f);
    ASSERT_EQ (presetText(), " Default * ");

    editor->recaptureBaseline (0);
    EXPECT_FALSE (processor.getSlotInfo (0).dirty);
    EXPECT_FLOAT_EQ (editor->getSlotMirror (0).baseline[4], processor.parameters.getParameter (ids::bassAmplitude)->getValue());
    settle();
    EXPECT_EQ (presetText(), " Default ");
}

TEST_F (EditorSlots, EachSlotGetsItsBaselineTheFirstTimeItIsShown)
{
    EXPECT_TRUE (processor.getSlotInfo (0).hasBaseline);
    EXPECT_TRUE (processor.getSlotInfo (1).hasBaseline);
    EXPECT_FALSE (processor.getSlotInfo (1).dirty);

    // B's baseline is what B holds, not A's live settings.
    editor.reset();
    test::setReal (processor, ids::bassDrive, 10.0f);
    processor.switchToSlotB();
    test::setReal (processor, ids::bassDrive, 90.0f);
    processor.switchToSlotA();
    processor.setSlotInfo (1, "Factory/Default", false, false, {});
    openEditor();
    const auto drive = processor.parameters.getParameter (ids::bassDrive);
    EXPECT_FLOAT_EQ (processor.getSlotBaseline (1)[5], drive->convertTo0to1 (90.0f));

    test::click (button ("SLOT B"));
    waitOutGuards();
    EXPECT_EQ (presetText(), " Default ");
}

// A host reloading a project while the editor is open.
TEST_F (EditorSlots, AHostStateRestoredWhileOpenResyncsEverythingShown)
{
    juce::MemoryBlock saved;
    {
        TolvarAudioProcessor other;
        other.prepareToPlay (48000.0, 512);
        other.switchToSlotB();
        other.setSlotInfo (1, "Factory/Snare Big Thump", true, true, std::vector<float> (17, 0.5f));
        other.settings.uiShortcutsEnabled = false;
        other.settings.bassResoPostDrive = false;
        other.settings.hq = true;
        other.getStateInformation (saved);
    }

    processor.setStateInformation (saved.getData(), (int) saved.getSize());
    settle();

    EXPECT_FALSE (slotAActive());
    EXPECT_EQ (presetText(), " Snare Big Thump * ");
    EXPECT_FALSE (button ("SHORTCUTS").getToggleState());
    EXPECT_EQ (button ("RESO ORDER").getButtonText(), "RESO BEFORE");
    EXPECT_EQ (button ("HQ").getButtonText(), "HQ ON");
    EXPECT_EQ (editor->getSlotMirror (1).presetKey, "Factory/Snare Big Thump");

    // And back: the next switch goes to A, as the processor has it.
    test::click (button ("SLOT A"));
    EXPECT_TRUE (processor.isStateA());
}

TEST_F (EditorSlots, ShortcutsButtonTogglesTheSavedSettingAndItsLook)
{
    auto& shortcuts = button ("SHORTCUTS");
    EXPECT_TRUE (shortcuts.getToggleState());
    test::click (shortcuts);
    EXPECT_FALSE (processor.settings.uiShortcutsEnabled.load());
    EXPECT_FALSE (shortcuts.getToggleState());
    EXPECT_EQ ((juce::uint32) (juce::int64) shortcuts.getProperties()["hoverARGB"], 0xffd366acu);
    test::click (shortcuts);
    EXPECT_EQ ((juce::uint32) (juce::int64) shortcuts.getProperties()["hoverARGB"], 0xffda81bau);
}

TEST_F (EditorSlots, LinksOpenTheMakersPagesAndChangeNothing)
{
    test::click (button ("MANUAL"));
    test::click (button ("WEBSITE"));
    ASSERT_EQ (launchedLinks.size(), 2);
    EXPECT_TRUE (launchedLinks[0].startsWith ("https://"));
    EXPECT_NE (launchedLinks[0], launchedLinks[1]);
    EXPECT_EQ (presetText(), " Default ");
    EXPECT_FALSE (find ("LINKS PANEL").isVisible());
}

TEST_F (EditorSlots, ManualOpensTheInstalledManualWhenThereIsOne)
{
    testing::ScratchFolder prefix ("tolvar-prefix");
    const auto manual = prefix.get().getChildFile ("share/doc/tolvar/manual/index.html");
    ASSERT_TRUE (manual.create() && manual.replaceWithText ("<html></html>"));
    editor->manualSearch.prefixes.add (prefix.get());

    test::click (button ("MANUAL"));
    ASSERT_EQ (launchedLinks.size(), 1);
    EXPECT_EQ (launchedLinks[0], juce::URL (manual).toString (false));
    EXPECT_TRUE (launchedLinks[0].startsWith ("file://"));

    // Removed again, the website's manual opens.
    manual.deleteFile();
    test::click (button ("MANUAL"));
    ASSERT_EQ (launchedLinks.size(), 2);
    EXPECT_EQ (launchedLinks[1], juce::String (links::manual));
}

TEST_F (EditorSlots, LinksPanelAndItsClickAwayLayer)
{
    auto& links = find ("LINKS PANEL");
    test::click (find ("LINKS"));
    EXPECT_TRUE (links.isVisible());

    // Closing and at once reopening keeps the click-away layer.
    test::click (find ("LINKS"));
    test::click (find ("LINKS"));
    settle (300);
    auto& surface = editor->getSurface();
    auto* clickAway = surface.getChildComponent (surface.getIndexOfChildComponent (&links) - 1);
    EXPECT_TRUE (clickAway->isVisible());

    // A click anywhere else closes the panel; the layer goes 220 ms later.
    test::click (*clickAway);
    EXPECT_FALSE (links.isVisible());
    EXPECT_TRUE (clickAway->isVisible());
    settle (300);
    EXPECT_FALSE (clickAway->isVisible());
}

// However long the name, an edited preset keeps its " *": the name is shortened before it.
TEST_F (EditorSlots, ALongEditedNameKeepsItsMarker)
{
    const auto name = juce::String ("Synth Bass Massive Low End With Extra Saturated Upper Harmonics");
    editor->savePresetNamed (name);
    clock.advance (1000);
    settle (300);
    auto& display = button ("PRESET");
    EXPECT_FALSE (display.getShownText().contains ("*"));

    test::setReal (processor, ids::bassDrive, 63.0f);
    processor.processNotedParameterChanges();
    settle();
    ASSERT_EQ (presetText(), " " + name + " * ");
    const auto shown = display.getShownText();
    EXPECT_TRUE (shown.endsWith (juce::String::charToString ((juce::juce_wchar) 0x2026) + " * ")) << shown;
    EXPECT_TRUE (shown.startsWith (" Synth Bass"));
}

TEST_F (EditorSlots, PlusOpensAndClosesTheAdvancedPanel)
{
    auto& plus = button ("ADVANCED");
    auto& panel = find ("ADVANCED PANEL");
    test::click (plus);
    EXPECT_EQ (plus.getButtonText(), "-");
    EXPECT_TRUE (panel.isVisible());
    test::click (plus);
    EXPECT_EQ (plus.getButtonText(), "+");
    EXPECT_FALSE (panel.isVisible());
}
} // namespace
} // namespace tolvar
