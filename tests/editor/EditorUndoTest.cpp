// Undo and redo from the editor: the keys, the state menu's entries, what the editor shows after
// each, and the history outliving the editor.

#include "editor/EditorTestSupport.h"

#include "editor/OrvStateMenu.h"

namespace tolvar
{
namespace
{
// Adds the helpers the undo tests share to the windowed fixture: a Ctrl key press sent through the
// window's peer, the state menu's undo and redo rows, and a preset load that waits out the load's
// guard window before the test edits anything.
class EditorUndo : public test::WindowedEditorFixture
{
protected:
    bool pressCtrl (juce::juce_wchar key, bool shift = false)
    {
        // commandModifier is JUCE's platform command key, so the same press stands for Ctrl+Z on
        // one system and Cmd+Z on another.
        const auto mods = juce::ModifierKeys (juce::ModifierKeys::commandModifier | (shift ? juce::ModifierKeys::shiftModifier : 0));
        // The key travels through the peer, as a real press would, so focus decides who gets it;
        // the result is true only when some component used the key, which the tests check to prove
        // the editor took it.
        return editor->getPeer()->handleKeyPress (juce::KeyPress ((int) key, mods, key));
    }

    // Button rows of the state menu as getButton counts them; the tests below also use row 0 (copy
    // A to B) and row 3 (reset A).
    static constexpr int undoRow = 4, redoRow = 5;

    void loadAndSettle (const juce::String& key)
    {
        editor->loadPresetByKey (key);
        clock.advance (1000);
        settle (DirtyGuard::windowMs + 50); // edits after the load's guard window count as edits
        // Applies the parameter changes the load noted, as the tests also do after each key press,
        // before the test goes on.
        processor.processNotedParameterChanges();
    }
};

// A preset load and a limiter-mode click, undone and redone with the keys: names, values, markers.
TEST_F (EditorUndo, KeysUndoAndRedoWithExactNamesValuesAndMarkers)
{
    loadAndSettle ("Factory/Kick Drum Huge");
    // Kept for the check at the end, after two more undos have taken the slot back to this preset.
    const auto kickDrive = test::realValueOf (processor, ids::bassDrive);
    loadAndSettle ("Factory/Live Bass Crunchy");
    // The preset button pads the name with a space on each side; a trailing * marks unsaved edits,
    // as the check after the limiter click shows.
    EXPECT_EQ (presetText(), " Live Bass Crunchy ");
    editor->handleCommandMessage (commands::cmdCycleLimiterMode);
    settle();
    // The mode the limiter click chose, compared again after the last redo.
    const auto mode = test::realValueOf (processor, ids::clipMode);
    processor.processNotedParameterChanges();
    settle();
    EXPECT_EQ (presetText(), " Live Bass Crunchy * ");

    struct Step
    {
        juce::juce_wchar key;
        bool shift;
        const char* shown;
    };
    // The order matters: the two undos walk back through the limiter click and then the second
    // load, and the two redos walk forward again, so each expected text depends on the steps
    // before it.
    const Step steps[] {
        { 'z', false, " Live Bass Crunchy " },  // the limiter mode back: clean again
        { 'z', false, " Kick Drum Huge " },     // the load undone: the previous preset whole
        { 'z', true, " Live Bass Crunchy " },   // redo with Shift
        { 'y', false, " Live Bass Crunchy * " } // redo with Y
    };
    for (const auto& s : steps)
    {
        SCOPED_TRACE (juce::String::charToString (s.key) + (s.shift ? " with Shift" : ""));
        EXPECT_TRUE (pressCtrl (s.key, s.shift));
        processor.processNotedParameterChanges();
        settle();
        EXPECT_EQ (presetText(), s.shown);
    }
    // After the last redo the limiter mode is the clicked one again.
    EXPECT_EQ (test::realValueOf (processor, ids::clipMode), mode);

    // Two more undos reverse the limiter click and the second load, leaving Kick Drum Huge's bass
    // drive and the editor's slot mirror pointing at that preset.
    pressCtrl ('z');
    pressCtrl ('z');
    EXPECT_EQ (test::realValueOf (processor, ids::bassDrive), kickDrive);
    EXPECT_EQ (editor->getSlotMirror (0).presetKey, "Factory/Kick Drum Huge") << "the editor follows";
}

// The save prompt focuses its name field, so Ctrl+Z belongs to the field; the result is not
// checked because the field may or may not use the key.
TEST_F (EditorUndo, KeysWhileTypingBelongToTheField)
{
    loadAndSettle ("Factory/Kick Drum Huge");
    editor->promptSavePreset();
    auto* field = dynamic_cast<juce::TextEditor*> (juce::Component::getCurrentlyFocusedComponent());
    ASSERT_NE (field, nullptr);
    pressCtrl ('z');
    EXPECT_EQ (editor->getSlotMirror (0).presetKey, "Factory/Kick Drum Huge") << "no preset load was undone";
}

TEST_F (EditorUndo, TheStateMenuNamesWhatItWouldUndoAndRedo)
{
    // With an empty history the undo row reads plain Undo and both rows are disabled; after a load
    // the row names the step.
    auto menu = &openStateMenu (0);
    EXPECT_EQ (menu->getButton (undoRow).getButtonText(), "Undo");
    EXPECT_FALSE (menu->getButton (undoRow).isEnabled());
    EXPECT_FALSE (menu->getButton (redoRow).isEnabled());
    editor->dismissStateMenu();

    loadAndSettle ("Factory/Kick Drum Huge");
    menu = &openStateMenu (0);
    EXPECT_EQ (menu->getButton (undoRow).getButtonText(), "Undo load Kick Drum Huge");
    EXPECT_TRUE (menu->getButton (undoRow).isEnabled());
    test::click (menu->getButton (undoRow));
    settle();
    // Undoing the only step returns the slot to the preset it held before the load.
    EXPECT_EQ (editor->getSlotMirror (0).presetKey, "Factory/Default");

    menu = &openStateMenu (0);
    EXPECT_EQ (menu->getButton (redoRow).getButtonText(), "Redo load Kick Drum Huge");
    // With the one step undone there is nothing left to undo, while redo now names the load.
    EXPECT_FALSE (menu->getButton (undoRow).isEnabled());
    editor->dismissStateMenu();

    // The inactive slot's menu offers no undo: it acts on the active slot only.
    menu = &openStateMenu (1);
    EXPECT_FALSE (menu->getButton (undoRow).isEnabled());
    EXPECT_FALSE (menu->getButton (redoRow).isEnabled());
}

TEST_F (EditorUndo, PasteResetAndCopyAreStepsOfTheSlotTheyChanged)
{
    loadAndSettle ("Factory/Kick Drum Huge");
    // Copying A to B changes only B, so the active slot A keeps the load as its last step.
    test::click (openStateMenu (0).getButton (0)); // copy A to B
    settle();
    EXPECT_EQ (processor.getHistory().undoLabel(), "load Kick Drum Huge") << "A did not change";

    test::click (openStateMenu (0).getButton (3)); // reset A
    settle();
    EXPECT_EQ (processor.getHistory().undoLabel(), "reset");
    // Undoes straight through the editor; the reset is reversed and A shows the loaded preset
    // again.
    editor->undo();
    EXPECT_EQ (editor->getSlotMirror (0).presetKey, "Factory/Kick Drum Huge");

    // After switching to B its history is in view, and the copy is B's step, so undoing it returns
    // B to Default.
    test::click (button ("SLOT B"));
    settle();
    EXPECT_EQ (processor.getHistory().undoLabel(), "copy A to B");
    editor->undo();
    settle();
    EXPECT_EQ (editor->getSlotMirror (1).presetKey, "Factory/Default");
}

TEST_F (EditorUndo, TheHistoryOutlivesTheEditor)
{
    loadAndSettle ("Factory/Snare Big Thump");
    // The history lives in the processor: a new editor, shown in its own window so it has a peer
    // for the key, undoes the load made through the old one.
    editor.reset();
    openEditor();
    showInWindow();
    EXPECT_TRUE (pressCtrl ('z'));
    settle();
    EXPECT_EQ (editor->getSlotMirror (0).presetKey, "Factory/Default");
    EXPECT_EQ (presetText(), " Default ");
}

TEST_F (EditorUndo, SwitchingSlotsAndBypassAreNoSteps)
{
    test::click (button ("SLOT B"));
    test::click (button ("SLOT A"));
    test::click (button ("BYP"));
    test::click (button ("BYP"));
    settle();
    // Two slot switches and two bypass clicks, each pair returning to where it began, leave
    // nothing to undo.
    EXPECT_FALSE (processor.getHistory().canUndo());
}

// Every bound control: a drag is one step named after the control, undone to the exact value;
// redo brings the dragged value back.
TEST_F (EditorUndo, EachDragOfABoundControlIsOneStepNamedAfterIt)
{
    for (auto* title : { "RESO", "GRIT", "LOW MIX", "FREQ LOW", "OUT", "FREQ HI", "WIDTH", "HI MIX", "INPUT",
                         "HEADROOM", "GLOBAL MIX", "LOW DRIVE", "HI DRIVE" })
    {
        SCOPED_TRACE (title);
        auto& control = find<juce::Slider> (title);
        // From the middle of the range (the host puts it there), so a drag always moves it.
        control.setValue (control.proportionOfLengthToValue (0.5), juce::sendNotificationSync);
        // Cleared after the setup value is set, so the drag is the only step in the history.
        processor.getHistory().clear();
        const auto before = control.getValue();
        const auto centre = control.getLocalBounds().getCentre().toFloat();
        // Horizontal sliders are dragged 60 units right, the others 60 units up (negative y), both
        // ways that raise a value from the middle.
        const auto horizontal = control.getSliderStyle() == juce::Slider::LinearHorizontal;
        const auto to = centre + (horizontal ? juce::Point<float> (60, 0) : juce::Point<float> (0, -60));
        // Mouse events go straight to the slider, not through a window, in four movements like
        // test::drag.
        control.mouseDown (test::mouseEventOn (control, centre, test::leftButton, centre));
        for (int step = 1; step <= 4; ++step)
            control.mouseDrag (test::mouseEventOn (control, centre + (to - centre) * ((float) step / 4.0f), test::leftButton, centre, 1, true));
        control.mouseUp (test::mouseEventOn (control, to, test::leftButton, centre, 1, true));
        const auto dragged = control.getValue();
        ASSERT_NE (dragged, before);
        // The step's label is the control's title.
        EXPECT_EQ (processor.getHistory().undoLabel(), title);

        ASSERT_TRUE (editor->undo());
        EXPECT_EQ (control.getValue(), before);
        ASSERT_TRUE (editor->redo());
        EXPECT_EQ (control.getValue(), dragged);
        clock.advance (1000);
    }
}

TEST_F (EditorUndo, AWheelBurstIsOneStepAndAPauseStartsAnother)
{
    auto& knob = find<juce::Slider> ("FREQ LOW");
    const auto start = knob.getValue();
    // JUCE's slider takes one wheel event per event time: each gets its own.
    auto eventTime = juce::Time::getCurrentTime();
    const auto wheel = [&] {
        juce::MouseWheelDetails details {};
        details.deltaY = 0.25f;
        const auto centre = knob.getLocalBounds().getCentre().toFloat();
        eventTime += juce::RelativeTime::milliseconds (200);
        const juce::MouseEvent e (juce::Desktop::getInstance().getMainMouseSource(), centre, {},
                                  juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                  juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                                  juce::MouseInputSource::defaultTiltY, &knob, &knob, eventTime, centre, eventTime, 0, false);
        knob.mouseWheelMove (e, details);
    };
    std::vector<double> values { start };
    // Three wheel events 200 ms apart on the test's clock form the burst; each must move the knob.
    for (int i = 0; i < 3; ++i)
    {
        if (i > 0)
            clock.advance (200);
        wheel();
        ASSERT_NE (knob.getValue(), values.back()) << "wheel step " << i;
        values.push_back (knob.getValue());
    }
    const auto afterBurst = knob.getValue();
    // A 900 ms pause before the fourth event, which becomes a step of its own.
    clock.advance (900);
    wheel();
    ASSERT_NE (knob.getValue(), afterBurst);

    // The first undo removes only the lone event; the second takes the knob back to where the
    // burst started.
    editor->undo();
    EXPECT_EQ (knob.getValue(), afterBurst);
    editor->undo();
    EXPECT_EQ (knob.getValue(), start) << "three quick steps undone as one";
}

TEST_F (EditorUndo, SwitchClicksAreStepsAndHostAutomationIsNone)
{
    // ADVANCED opens the panel holding the TRAFO switch, whose click is one step named after it.
    test::click (button ("ADVANCED"));
    test::click (button ("TRAFO"));
    EXPECT_EQ (processor.getHistory().undoLabel(), "TRAFO");
    const auto trafo = test::valueOf (processor, ids::trafoOn);

    // The host automates from its own thread, then on the message thread.
    std::thread ([this] { test::setReal (processor, ids::bassFrequency, 150.0f); }).join();
    test::setReal (processor, ids::mainDriveQ, 20.0f);
    // Lets the editor see both automated changes; the history's last step is still the click.
    editor->pickUpParameterChanges();
    EXPECT_EQ (processor.getHistory().undoLabel(), "TRAFO") << "automation is no user edit";

    // Undo reverses only the TRAFO click; both automated values stay as the host left them.
    editor->undo();
    EXPECT_NE (test::valueOf (processor, ids::trafoOn), trafo);
    EXPECT_FLOAT_EQ (test::realValueOf (processor, ids::bassFrequency), 150.0f) << "automation stays";
    EXPECT_FLOAT_EQ (test::realValueOf (processor, ids::mainDriveQ), 20.0f);
}

TEST_F (EditorUndo, TuningKnobsAndTogglesAreSteps)
{
    // The command opens the tuning panel; the HQ click and the typed GRIT DRIVE value of 250 then
    // become two steps.
    editor->handleCommandMessage (commands::cmdToggleTuningPanel);
    test::click (button ("HQ"));
    EXPECT_TRUE (processor.settings.hq.load());
    auto& drive = find<juce::Slider> ("GRIT DRIVE");
    drive.setValue (250.0, juce::sendNotificationSync); // a typed value
    EXPECT_EQ (processor.getHistory().undoLabel(), "GRIT DRIVE");

    // Undone in reverse order: first the drive goes back to 100 in settings and on the knob, then
    // HQ goes off and its button text follows.
    editor->undo();
    EXPECT_EQ (processor.settings.snapshot().grit.drive, 100.0f);
    EXPECT_EQ (drive.getValue(), 100.0) << "the knob shows what undo restored";
    editor->undo();
    EXPECT_FALSE (processor.settings.hq.load());
    EXPECT_EQ (button ("HQ").getButtonText(), "HQ OFF");
}
} // namespace
} // namespace tolvar
