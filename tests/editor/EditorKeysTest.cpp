// The keyboard shortcuts, pressed in a real window as the user presses them.

#include "editor/EditorTestSupport.h"

#include "widgets/ConfirmContent.h"
#include "widgets/EmbeddedDialogHost.h"
#include "widgets/PresetNameContent.h"

namespace tolvar
{
namespace
{
// Sends every key through the window's peer, so a press takes the same route as a real one. A
// handleKeyPress result of false means the key went unhandled.
class EditorKeys : public test::WindowedEditorFixture
{
protected:
    bool press (juce::KeyPress key) { return editor->getPeer()->handleKeyPress (key); }
    // The key code is the lower-case character, while the text character keeps its case. So 'B'
    // with Shift arrives as key 'b' carrying the text 'B'.
    bool press (juce::juce_wchar c, juce::ModifierKeys mods = {})
    {
        return press (juce::KeyPress ((int) juce::CharacterFunctions::toLowerCase (c), mods, c));
    }
    // Arrow keys carry no text character.
    bool pressArrow (int keyCode, juce::ModifierKeys mods) { return press (juce::KeyPress (keyCode, mods, 0)); }

    // bypassOn is normalised; above 0.5 reads as on.
    bool bypassed() { return test::valueOf (processor, ids::bypassOn) > 0.5f; }

    // Named masks, so the case tables can combine them with |.
    static constexpr auto shift = juce::ModifierKeys::shiftModifier;
    static constexpr auto ctrl = juce::ModifierKeys::ctrlModifier;
    static constexpr auto alt = juce::ModifierKeys::altModifier;
    static constexpr auto cmd = juce::ModifierKeys::commandModifier;
};

struct LetterCase
{
    juce::juce_wchar character;
    // An int, so that combinations such as ctrl | shift can be written inline in the table.
    int modifiers;
    bool acts;
};

TEST_F (EditorKeys, LettersIgnoreCaseAndShiftButNotCtrlCmdOrAlt)
{
    // The rows run in order on one editor. Each row compares bypass before and after the press, so
    // it does not depend on the state the previous row left.
    const LetterCase cases[] {
        { 'b', 0, true }, { 'B', shift, true }, { 'b', ctrl, false }, { 'b', alt, false }, { 'b', cmd, false },
        { 'B', ctrl | shift, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String::charToString (c.character) + " " + juce::String (c.modifiers));
        const auto before = bypassed();
        EXPECT_EQ (press (c.character, juce::ModifierKeys (c.modifiers)), c.acts);
        // A handled press must flip bypass, and an unhandled press must leave it alone.
        EXPECT_EQ (bypassed() != before, c.acts);
    }
}

TEST_F (EditorKeys, EachLetterRunsItsCommand)
{
    // From the starting slot A, 'a' makes slot B active.
    EXPECT_TRUE (press ('a'));
    EXPECT_FALSE (processor.isStateA());
    EXPECT_TRUE (button ("SLOT B").isActive());
    // Shift+A switches back, since Shift does not change the command.
    EXPECT_TRUE (press ('A', shift));
    EXPECT_TRUE (processor.isStateA());

    EXPECT_TRUE (press ('m'));
    // Each press steps the limiter mode index by one from 0.
    EXPECT_EQ (editor->limiterModeIndex(), 1);
    EXPECT_TRUE (press ('M', shift)); // Shift alone still steps
    EXPECT_EQ (editor->limiterModeIndex(), 2);

    EXPECT_TRUE (press ('i'));
    EXPECT_TRUE (find ("ADVANCED PANEL").isVisible());
    EXPECT_EQ (button ("ADVANCED").getButtonText(), "-");
    EXPECT_TRUE (press ('i'));
    EXPECT_FALSE (find ("ADVANCED PANEL").isVisible());
    EXPECT_EQ (button ("ADVANCED").getButtonText(), "+");

    EXPECT_TRUE (press ('g'));
    EXPECT_TRUE (find ("TUNING PANEL").isVisible());
    EXPECT_TRUE (press ('g'));
    EXPECT_FALSE (find ("TUNING PANEL").isVisible());

    EXPECT_TRUE (press ('p'));
    EXPECT_NE (editor->getPresetCallout(), nullptr);
    EXPECT_TRUE (press ('p'));
    EXPECT_EQ (editor->getPresetCallout(), nullptr);

    // A letter with no command is left unhandled.
    EXPECT_FALSE (press ('x'));
}

TEST_F (EditorKeys, ShiftArrowsStepPresetsAndPlainArrowsPassThrough)
{
    // A known starting preset fixes which presets are its neighbours.
    editor->loadPresetByKey ("Factory/Kick Drum Huge");
    // A plain arrow is not handled, and the preset stays where it was.
    EXPECT_FALSE (pressArrow (juce::KeyPress::rightKey, {}));
    EXPECT_EQ (processor.getPresetKey (0), "Factory/Kick Drum Huge");

    EXPECT_TRUE (pressArrow (juce::KeyPress::rightKey, shift));
    EXPECT_EQ (processor.getPresetKey (0), "Factory/Kick Drum Metal Tone");
    EXPECT_TRUE (pressArrow (juce::KeyPress::leftKey, shift));
    // Two steps back from Metal Tone pass Huge and land on the preset before it.
    EXPECT_TRUE (pressArrow (juce::KeyPress::leftKey, shift));
    EXPECT_EQ (processor.getPresetKey (0), "Factory/Drum Rooms Big Low End");
    // Adding Ctrl to Shift stops the arrow from being handled.
    EXPECT_FALSE (pressArrow (juce::KeyPress::leftKey, ctrl | shift));
}

TEST_F (EditorKeys, ArrowsMoveAFocusedKnobOneGesturePerPressAndLettersStillReachTheShortcuts)
{
    auto& knob = find<InteractiveSlider> ("WIDTH");
    // With the knob focused, the arrows go to it.
    knob.grabKeyboardFocus();
    // false: the knob itself must hold focus, not one of its children.
    ASSERT_TRUE (knob.hasKeyboardFocus (false));
    test::ParameterGestureLog host (*processor.parameters.getParameter (ids::mainDriveQ));
    const auto before = test::valueOf (processor, ids::mainDriveQ);

    EXPECT_TRUE (pressArrow (juce::KeyPress::upKey, {}));
    EXPECT_TRUE (pressArrow (juce::KeyPress::upKey, {}));
    EXPECT_GT (test::valueOf (processor, ids::mainDriveQ), before);
    // "bwebwe": one gesture for each arrow press.
    EXPECT_EQ (host.log, "bweb" "we");

    // Letters are still handled while the knob has focus.
    EXPECT_TRUE (press ('b'));
    EXPECT_TRUE (bypassed());
}

TEST_F (EditorKeys, BypassKeyMakesOneGesturePerPress)
{
    test::ParameterGestureLog host (*processor.parameters.getParameter (ids::bypassOn));
    press ('b');
    press ('b');
    // One gesture per press, and two toggles leave bypass off again.
    EXPECT_EQ (host.log, "bweb" "we");
    EXPECT_FALSE (bypassed());
}

TEST_F (EditorKeys, CopyKeyCopiesTheActiveSlotOntoTheOther)
{
    // B becomes active, so the copy goes from B onto A.
    press ('a'); // B active
    test::setReal (processor, ids::bassDrive, 64.0f);
    EXPECT_TRUE (press ('c'));
    // Switching to A reads back the copied value.
    processor.switchToSlotA();
    EXPECT_FLOAT_EQ (test::realValueOf (processor, ids::bassDrive), 64.0f);
}

TEST_F (EditorKeys, ShortcutsOffLetsEveryKeyPass)
{
    // With shortcuts turned off, every letter in both cases and Shift+Right must go unhandled and
    // change nothing.
    processor.settings.uiShortcutsEnabled = false;
    for (auto c : juce::String ("iabcgmpIABCGMP"))
        EXPECT_FALSE (press (c)) << (char) c;
    EXPECT_FALSE (pressArrow (juce::KeyPress::rightKey, shift));
    EXPECT_TRUE (processor.isStateA());
    EXPECT_FALSE (bypassed());
}

TEST_F (EditorKeys, TypingANameNeverTriggersShortcuts)
{
    // The save prompt opens a dialog with a focused name field.
    editor->promptSavePreset();
    for (auto c : juce::String ("bag"))
        press (c);
    auto* host = dynamic_cast<OrvDialog::EmbeddedDialogHost*> (editor->getOpenDialog());
    ASSERT_NE (host, nullptr);
    // All three letters reached the name field instead of running commands.
    EXPECT_EQ (dynamic_cast<OrvDialog::PresetNameContent*> (host->getContent())->textField.getText(), "bag");
    EXPECT_FALSE (bypassed());
    EXPECT_TRUE (processor.isStateA());
}

TEST_F (EditorKeys, NoShortcutActsBehindAnOpenDialog)
{
    editor->deleteCurrentPreset(); // a one-button notice: the factory Default cannot be deleted
    ASSERT_NE (editor->getOpenDialog(), nullptr);
    // Focus moves to the dialog, so the keys arrive there first.
    editor->getOpenDialog()->grabKeyboardFocus();
    for (auto c : juce::String ("abimgp"))
        EXPECT_FALSE (press (c)) << (char) c;
    EXPECT_TRUE (processor.isStateA());
    EXPECT_FALSE (bypassed());
    EXPECT_FALSE (find ("ADVANCED PANEL").isVisible());
}

TEST_F (EditorKeys, WhileThePresetListIsOpenOnlyPActs)
{
    press ('p');
    ASSERT_NE (editor->getPresetCallout(), nullptr);
    press ('a');
    press ('b');
    EXPECT_TRUE (processor.isStateA());
    EXPECT_FALSE (bypassed());
    // 'a' and 'b' did nothing, and the list is still open.
    EXPECT_NE (editor->getPresetCallout(), nullptr);
    press ('p');
    EXPECT_EQ (editor->getPresetCallout(), nullptr);
}

// The two side panels share one place. I and G open or close their own panel (replacing the other);
// "+" reads "-" exactly while one of them is open, and then closes whichever it is.
// The open preset list takes the keys: Down and Up move through the presets and actions (skipping
// headers and the separator), Return loads the selected preset, Escape closes the list.
TEST_F (EditorKeys, TheOpenPresetListTakesArrowsReturnAndEscape)
{
    editor->loadPresetByKey ("Factory/Kick Drum Huge");
    press ('p');
    ASSERT_NE (editor->getPresetCallout(), nullptr);

    // Down, Down, Up is a net one step below Huge, which is Metal Tone.
    EXPECT_TRUE (pressArrow (juce::KeyPress::downKey, {}));
    EXPECT_TRUE (pressArrow (juce::KeyPress::downKey, {}));
    EXPECT_TRUE (pressArrow (juce::KeyPress::upKey, {}));
    EXPECT_TRUE (press (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_EQ (processor.getPresetKey (0), "Factory/Kick Drum Metal Tone");
    EXPECT_EQ (editor->getPresetCallout(), nullptr) << "loading closes the list";

    editor->loadPresetByKey ("Factory/808 Transition"); // the second preset of the list
    clock.advance (300);
    press ('p');
    ASSERT_NE (editor->getPresetCallout(), nullptr);
    // Three presses from the second preset: the first reaches Default, and the others must leave
    // the selection there.
    for (int i = 0; i < 3; ++i)
        pressArrow (juce::KeyPress::upKey, {}); // past the first preset: stays on it, never on the header
    EXPECT_TRUE (press (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_EQ (processor.getPresetKey (0), "Factory/Default");

    clock.advance (300);
    press ('p');
    ASSERT_NE (editor->getPresetCallout(), nullptr);
    // Escape is handled, closes the list and loads nothing.
    EXPECT_TRUE (press (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (editor->getPresetCallout(), nullptr);
    EXPECT_EQ (processor.getPresetKey (0), "Factory/Default");
}

TEST_F (EditorKeys, SwitchingSidePanels)
{
    auto& advanced = find ("ADVANCED PANEL");
    auto& tuning = find ("TUNING PANEL");
    auto& plus = button ("ADVANCED");
    // Checks both panels together with the "+" button: its text reads "-" and its toggle is on
    // exactly while either panel is open.
    const auto shows = [&] (bool advancedOpen, bool tuningOpen) {
        EXPECT_EQ (advanced.isVisible(), advancedOpen);
        EXPECT_EQ (tuning.isVisible(), tuningOpen);
        EXPECT_EQ (plus.getButtonText(), advancedOpen || tuningOpen ? "-" : "+");
        EXPECT_EQ (plus.getToggleState(), advancedOpen || tuningOpen);
    };

    press ('i');
    press ('g'); // the tuning panel replaces the advanced one
    shows (false, true);
    press ('g'); // I, G, G: nothing is open, and "+" says so
    shows (false, false);

    press ('g');
    test::click (plus); // "-" closes the tuning panel
    shows (false, false);
    test::click (plus); // "+" opens the advanced panel
    shows (true, false);
    test::click (plus);
    shows (false, false);

    press ('g');
    press ('i'); // back to the advanced panel
    shows (true, false);
    press ('i');
    shows (false, false);
}

// Keys work once the user clicked anywhere in the editor, even on something that takes no focus;
// a click never takes the focus from a text field.
TEST_F (EditorKeys, AClickAnywhereInTheEditorMakesTheShortcutsWork)
{
    for (auto where : { juce::Point<float> (300.0f, 480.0f),  // the background
                        juce::Point<float> (88.0f, 216.0f),   // a caption
                        juce::Point<float> (189.0f, 32.0f) }) // "<", which never takes the focus
    {
        SCOPED_TRACE (where.toString());
        // Focus is dropped first, so each click has to bring it back.
        editor->giveAwayKeyboardFocus();
        ASSERT_EQ (juce::Component::getCurrentlyFocusedComponent(), nullptr);
        clickAt (where);
        // true: focus on the editor or on any of its children counts.
        EXPECT_TRUE (editor->hasKeyboardFocus (true));
        const auto before = bypassed();
        EXPECT_TRUE (press ('b'));
        // Compared with the state the previous point left, since each press toggles.
        EXPECT_NE (bypassed(), before);
    }

    editor->promptSavePreset();
    // The save prompt focuses its text field.
    auto* field = juce::Component::getCurrentlyFocusedComponent();
    ASSERT_NE (dynamic_cast<juce::TextEditor*> (field), nullptr);
    clickAt ({ 20.0f, 500.0f }); // on the dialog's backdrop
    // A click on the backdrop must leave focus in the field.
    EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), field);
}
} // namespace
} // namespace tolvar
