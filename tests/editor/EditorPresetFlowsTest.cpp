// Saving, overwriting and deleting presets from a running editor: every flow ends in one visible
// outcome, the preset loaded or a titled message.

#include "editor/EditorTestSupport.h"

#include "widgets/ConfirmContent.h"
#include "widgets/EmbeddedDialogHost.h"
#include "widgets/PresetNameContent.h"

namespace tolvar
{
namespace
{
class EditorPresetFlows : public test::EditorFixture
{
protected:
    // Throws instead of returning null, so a missing or different dialog fails the test with a
    // message rather than crashing.
    template <typename Content>
    Content& dialog()
    {
        auto* host = dynamic_cast<OrvDialog::EmbeddedDialogHost*> (editor->getOpenDialog());
        if (host == nullptr)
            throw std::runtime_error ("no dialog is open");
        auto* content = dynamic_cast<Content*> (host->getContent());
        if (content == nullptr)
            throw std::runtime_error ("the open dialog shows something else");
        return *content;
    }

    // Any open confirm-style dialog, whether a question or a message.
    OrvDialog::ConfirmContent& notice() { return dialog<OrvDialog::ConfirmContent>(); }
    OrvDialog::PresetNameContent& nameDialog() { return dialog<OrvDialog::PresetNameContent>(); }

    // Types a name into the save dialog and presses SAVE.
    void saveAs (const juce::String& typed)
    {
        // Nothing is settled after the click, so callers either settle or go straight to the
        // dialog that follows.
        editor->promptSavePreset();
        auto& d = nameDialog();
        d.textField.setText (typed, false);
        test::click (d.confirmButton);
    }

    // Answers the open confirm-style dialog and settles, so its outcome has happened by the next
    // line.
    void answer (bool confirm)
    {
        auto& d = notice();
        test::click (confirm ? d.confirmButton : d.cancelButton);
        settle();
    }
};

TEST_F (EditorPresetFlows, SaveDialogSuggestsANameAndSelectsItForTyping)
{
    editor->promptSavePreset();
    auto& d = nameDialog();
    EXPECT_EQ (d.titleLabel.getText(), "Save Preset");
    EXPECT_EQ (d.messageLabel.getText(), "Enter a name for the new preset");
    EXPECT_EQ (d.textField.getText(), "My Preset");
    // "My Preset" is 9 characters, so the whole suggestion is selected and typing replaces it.
    EXPECT_EQ (d.textField.getHighlightedRegion(), juce::Range<int> (0, 9));
    EXPECT_EQ (d.confirmButton.getButtonText(), "SAVE");
    test::click (d.cancelButton);
    settle();
    EXPECT_EQ (editor->getOpenDialog(), nullptr);

    editor->loadPresetByKey ("Factory/Kick Drum Huge");
    editor->promptSavePreset();
    // The suggestion follows the name of the preset that was just loaded.
    EXPECT_EQ (nameDialog().textField.getText(), "Kick Drum Huge");
}

TEST_F (EditorPresetFlows, SavingCreatesTheUserPresetAndLoadsItClean)
{
    test::setReal (processor, ids::bassDrive, 61.0f);
    // The leading and trailing spaces are trimmed, the run of spaces becomes one and the colon is
    // dropped, giving "My Bass Lead".
    saveAs ("  My   Bass: Lead ");
    settle();

    EXPECT_EQ (editor->getOpenDialog(), nullptr);
    EXPECT_TRUE (userFile ("My Bass Lead").existsAsFile());
    EXPECT_EQ (processor.getPresetKey (0), "User/My Bass Lead");
    // The preset just saved is loaded, so the slot is not marked edited and keeps the value set
    // before saving.
    EXPECT_FALSE (processor.getSlotInfo (0).dirty);
    EXPECT_FLOAT_EQ (test::realValueOf (processor, ids::bassDrive), 61.0f);
    EXPECT_EQ (presetText(), " My Bass Lead ");
    bool listed = false;
    for (const auto& entry : editor->getPresetList())
        listed = listed || entry.key == "User/My Bass Lead";
    EXPECT_TRUE (listed);
}

TEST_F (EditorPresetFlows, ReturnInTheNameFieldSavesAndEscapeCancels)
{
    // Being on the desktop gives the editor a peer, through which the key presses are delivered as
    // if typed.
    editor->addToDesktop (0);
    editor->promptSavePreset();
    auto* peer = editor->getPeer();
    ASSERT_TRUE (nameDialog().textField.hasKeyboardFocus (false));

    // Escape from the field cancels, as in every other dialog: nothing is saved.
    for (auto c : juce::String ("Kick"))
        peer->handleKeyPress (juce::KeyPress (0, {}, c));
    peer->handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey));
    settle();
    EXPECT_EQ (editor->getOpenDialog(), nullptr);
    EXPECT_FALSE (userFile ("Kick").existsAsFile());

    editor->promptSavePreset();
    ASSERT_TRUE (nameDialog().textField.hasKeyboardFocus (false));
    for (auto c : juce::String ("Kick"))
        peer->handleKeyPress (juce::KeyPress (0, {}, c));
    peer->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
    settle();
    EXPECT_EQ (editor->getOpenDialog(), nullptr);
    EXPECT_TRUE (userFile ("Kick").existsAsFile());
}

TEST_F (EditorPresetFlows, OverwritingAsksFirst)
{
    saveAs ("Bass");
    settle();
    const auto original = userFile ("Bass").loadFileAsString();
    // Changing a parameter makes the next save of "Bass" differ from the original file.
    test::setReal (processor, ids::tol, 33.0f);

    saveAs ("Bass");
    auto& question = notice();
    EXPECT_EQ (question.titleLabel.getText(), "Overwrite Preset");
    EXPECT_EQ (question.messageLabel.getText(), "\"Bass\" already exists. Overwrite it?");
    EXPECT_EQ (question.confirmButton.getButtonText(), "OVERWRITE");
    EXPECT_EQ (question.cancelButton.getButtonText(), "CANCEL");
    answer (false);
    EXPECT_EQ (userFile ("Bass").loadFileAsString(), original);

    // Either outcome is accepted, depending on whether the disk treats "bass" and "Bass" as the
    // same file.
    saveAs ("bass"); // the same file on a case-insensitive disk, a new one here
    if (editor->getOpenDialog() != nullptr)
        answer (false);
    saveAs ("Bass");
    answer (true);
    EXPECT_NE (userFile ("Bass").loadFileAsString(), original);
    EXPECT_EQ (processor.getPresetKey (0), "User/Bass");
}

TEST_F (EditorPresetFlows, AFactoryNameSavesIntoUserWithoutAsking)
{
    // The name matches a factory preset, yet the save goes into User with no overwrite question.
    saveAs ("Kick Drum Huge");
    settle();
    EXPECT_EQ (editor->getOpenDialog(), nullptr);
    EXPECT_TRUE (userFile ("Kick Drum Huge").existsAsFile());
    EXPECT_EQ (processor.getPresetKey (0), "User/Kick Drum Huge");
}

// After the message the dialog comes back with the name as it was typed, to be corrected.
TEST_F (EditorPresetFlows, AnInvalidNameGetsItsMessageAndTheDialogComesBackWithIt)
{
    // Reserved, blank, dots-only and reserved-with-extension names all take the same path.
    for (auto* typed : { "CON", "   ", "...", "lpt1.txt" })
    {
        SCOPED_TRACE (typed);
        saveAs (typed);
        auto& message = notice();
        EXPECT_EQ (message.titleLabel.getText(), "Invalid Name");
        EXPECT_EQ (message.messageLabel.getText(),
                   "That preset name is not valid on macOS/Windows. Remove reserved characters or trailing dots/spaces.");
        // The message offers only OK.
        EXPECT_FALSE (message.cancelButton.isVisible());
        answer (true);

        auto& again = nameDialog();
        // The name comes back exactly as typed, spaces included.
        EXPECT_EQ (again.textField.getText(), typed);
        test::click (again.cancelButton);
        settle();
        EXPECT_EQ (editor->getOpenDialog(), nullptr);
    }
    // Passes if no user folder exists or if it holds no files.
    EXPECT_FALSE (userFolder().exists() && userFolder().getNumberOfChildFiles (juce::File::findFiles) > 0);
}

struct NoteCase
{
    juce::String typed;
    juce::String note;
};

// When the typed name cannot be a file name as it is, the dialog shows the name that will be saved
// before anything is saved.
TEST_F (EditorPresetFlows, TheNameThatWillBeSavedShowsWhileTyping)
{
    // 17 repeats of "Bass" make 68 characters, and "Lead!!" makes 74. The expected note keeps only
    // the first 64 characters, so the trailing "Lead!!" is cut.
    const auto long70 = juce::String::repeatedString ("Bass", 17) + "Lead!!";
    // Each note is expected after its own entry in turn. A name that is already valid once
    // trimmed, or an empty one, shows no note.
    const NoteCase cases[] {
        { "Bass", "" },
        { "  Bass  ", "" },
        { "Bass/Lead", "Will be saved as \"Bass Lead\"" },
        { "Kick: Sub?", "Will be saved as \"Kick Sub\"" },
        { long70, "Will be saved as \"" + long70.substring (0, 64) + "\"" },
        { "CON", "This name cannot be used for a preset" },
        { "", "" },
    };

    editor->promptSavePreset();
    auto& d = nameDialog();
    EXPECT_TRUE (d.noteLabel.getText().isEmpty()) << "the suggested name needs no note";
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        d.textField.setText (c.typed, true);
        // The field reports the change after the event, so a short settle lets the note update.
        settle (20); // the field reports a change after the event, as when typing
        EXPECT_EQ (d.noteLabel.getText(), c.note);
    }

    d.textField.setText ("Bass/Lead", true);
    test::click (d.confirmButton);
    settle();
    EXPECT_TRUE (userFile ("Bass Lead").existsAsFile());
    EXPECT_EQ (processor.getPresetKey (0), "User/Bass Lead");
}

TEST_F (EditorPresetFlows, EverySaveFailureGetsItsTitledMessage)
{
    // 42 is none of the listed codes and falls back to "Save Failed", as a serialisation failure
    // does.
    const std::pair<PresetSaveCode, const char*> codes[] {
        { PresetSaveCode::InvalidName, "Invalid Name" },          { PresetSaveCode::FolderError, "Preset Folder Error" },
        { PresetSaveCode::NoWriteAccess, "No Write Access" },     { PresetSaveCode::TemporaryFileError, "Temporary File Error" },
        { PresetSaveCode::WriteError, "Write Error" },            { PresetSaveCode::CommitError, "Commit Error" },
        { PresetSaveCode::SerialiseError, "Save Failed" },        { (PresetSaveCode) 42, "Save Failed" },
    };
    for (auto [code, title] : codes)
    {
        SCOPED_TRACE (title);
        editor->showSaveFailure (code);
        auto& message = notice();
        EXPECT_EQ (message.titleLabel.getText(), title);
        EXPECT_EQ (message.messageLabel.getText(), failureMessage (code));
        EXPECT_EQ (message.confirmButton.getButtonText(), "OK");
        answer (true);
    }

    // A real one: the user folder's place is taken by a file.
    userFolder().deleteRecursively();
    // A file in the user folder's place makes the save fail with the folder error.
    userFolder().replaceWithText ("not a folder");
    saveAs ("Anything");
    EXPECT_EQ (notice().titleLabel.getText(), "Preset Folder Error");
    answer (true);
    userFolder().deleteFile();
    // The failed save leaves the slot on the default preset.
    EXPECT_EQ (processor.getPresetKey (0), "Factory/Default");
}

TEST_F (EditorPresetFlows, FactoryPresetsCannotBeDeleted)
{
    editor->loadPresetByKey ("Factory/Snare Big Thump");
    editor->deleteCurrentPreset();
    auto& message = notice();
    EXPECT_EQ (message.titleLabel.getText(), "Delete Preset");
    EXPECT_EQ (message.messageLabel.getText(), "Factory presets cannot be deleted.");
    answer (true);
    // After the refusal the factory file is still on disk.
    EXPECT_TRUE (processor.library.resolveKey ("Factory/Snare Big Thump").existsAsFile());
}

TEST_F (EditorPresetFlows, DeletingAUserPresetRemovesItAndLoadsTheDefault)
{
    saveAs ("Doomed");
    settle();
    editor->deleteCurrentPreset();
    auto& question = notice();
    EXPECT_EQ (question.messageLabel.getText(), "Are you sure you want to permanently delete\n\"Doomed\"?");
    EXPECT_EQ (question.confirmButton.getButtonText(), "DELETE");
    // Cancelling keeps the file; deleting it is tested after this.
    answer (false);
    EXPECT_TRUE (userFile ("Doomed").existsAsFile());

    editor->deleteCurrentPreset();
    answer (true);
    EXPECT_FALSE (userFile ("Doomed").existsAsFile());
    // Once the current preset is deleted, the slot falls back to the default.
    EXPECT_EQ (processor.getPresetKey (0), "Factory/Default");
    for (const auto& entry : editor->getPresetList())
        EXPECT_NE (entry.key, "User/Doomed");
}

// The key is taken when the question is asked: switching slots meanwhile never deletes (or
// replaces) another preset.
TEST_F (EditorPresetFlows, DeleteAfterASlotSwitchDeletesThePresetThatWasAskedAbout)
{
    saveAs ("Keep Me");
    settle();
    test::click (button ("SLOT B"));
    saveAs ("Delete Me");
    settle();
    // Slot B's setting, to be checked after the delete has gone through.
    const auto bSettings = test::realValueOf (processor, ids::bassDrive);

    editor->deleteCurrentPreset(); // about "Delete Me", in slot B
    // The switch happens while the question is still open.
    editor->clickSlot (0);         // the user switches to A, which shows "Keep Me"
    answer (true);

    EXPECT_FALSE (userFile ("Delete Me").existsAsFile());
    EXPECT_TRUE (userFile ("Keep Me").existsAsFile());
    EXPECT_EQ (processor.getPresetKey (0), "User/Keep Me") << "the slot now shown keeps its preset";
    // Switching back shows that slot B's settings survived the delete.
    processor.switchToSlotB();
    EXPECT_FLOAT_EQ (test::realValueOf (processor, ids::bassDrive), bSettings);
}
} // namespace
} // namespace tolvar
