// Saving the live settings as a user preset, and deleting the active slot's preset. Every flow ends
// in one visible outcome: the preset loaded, or a titled message saying what went wrong.

#include "editor/TolvarAudioProcessorEditor.h"

#include "state/PresetKeys.h"
#include "state/PresetNames.h"
#include "widgets/OrvDialog.h"
#include "widgets/PresetNameContent.h"

namespace tolvar
{
namespace
{
juce::String nameOf (const juce::String& key)
{
    const auto split = splitPresetKey (key);
    return split ? split->name : key;
}

void showNotice (juce::Component& parent, const juce::String& title, const juce::String& message,
                 std::function<void()> afterClosed = {})
{
    OrvDialog::showConfirmDialog (&parent, title, message, "OK", {}, [afterClosed = std::move (afterClosed)] (int) {
        if (afterClosed)
            afterClosed();
    });
}

// What the save dialog says under the name while it is typed: the name the file will really get when
// the typed one has to change ("/" is not allowed, 64 characters at most), or that it cannot be used.
juce::String noteForTypedName (const juce::String& typed)
{
    if (typed.trim().isEmpty())
        return {};
    const auto safe = sanitisePresetName (typed);
    if (safe.isEmpty())
        return "This name cannot be used for a preset";
    return safe == typed.trim() ? juce::String() : "Will be saved as \"" + safe + "\"";
}
} // namespace

void TolvarAudioProcessorEditor::promptSavePreset (const juce::String& typedName)
{
    if (isClosing)
        return;
    if (! presetListLoaded)
        refreshPresetList();

    const auto key = slotMirrors[(size_t) activeSlot()].presetKey.trim();
    const auto suggested = key.isEmpty() || key.equalsIgnoreCase ("Factory/Default") ? juce::String ("My Preset")
                                                                                      : nameOf (key);
    const auto initialName = typedName.isNotEmpty() ? typedName : suggested;

    const SafePointer<TolvarAudioProcessorEditor> self (this);
    auto* host = OrvDialog::showTextInputDialog (
        &surface,
        [initialName] {
            auto content = std::make_unique<OrvDialog::PresetNameContent> ("Save Preset", "Enter a name for the new preset",
                                                                           initialName);
            content->setNameNote (noteForTypedName);
            return content;
        },
        [self] (int answer, const juce::String& text) {
            if (self != nullptr)
                self->onSaveNameEntered (answer, text);
        });

    // Typing replaces the suggested name; a name brought back after a message is kept for editing.
    if (host != nullptr)
        if (auto* content = dynamic_cast<OrvDialog::TextInputContent*> (host->getContent()))
        {
            if (typedName.isEmpty())
                content->textField.selectAll();
            else
                content->textField.moveCaretToEnd();
        }
}

void TolvarAudioProcessorEditor::onSaveNameEntered (int answer, const juce::String& text)
{
    if (answer != 1 || isClosing)
    {
        repaint();
        return;
    }

    const auto safe = sanitisePresetName (text);
    if (safe.isEmpty())
    {
        // After the message the dialog comes back with what was typed, to be corrected.
        const SafePointer<TolvarAudioProcessorEditor> self (this);
        showSaveFailure (PresetSaveCode::InvalidName, [self, text] {
            if (self != nullptr && ! self->isClosing)
                self->promptSavePreset (text);
        });
    }
    else if (library.userPresetFile (safe).existsAsFile())
    {
        const SafePointer<TolvarAudioProcessorEditor> self (this);
        OrvDialog::showConfirmDialog (&surface, "Overwrite Preset", "\"" + safe + "\" already exists. Overwrite it?",
                                      "OVERWRITE", "CANCEL", [self, safe] (int result) {
                                          if (self == nullptr)
                                              return;
                                          if (result == 1)
                                              self->savePresetNamed (safe);
                                          self->repaint();
                                      });
    }
    else
    {
        savePresetNamed (safe);
    }
    repaint();
}

void TolvarAudioProcessorEditor::savePresetNamed (const juce::String& safeName)
{
    const auto saved = library.saveUserPreset (safeName);
    if (! saved.result.ok())
    {
        showSaveFailure (saved.result.code);
        return;
    }

    refreshPresetList();
    loadPresetByKey (saved.key);
}

void TolvarAudioProcessorEditor::showSaveFailure (PresetSaveCode code, std::function<void()> afterClosed)
{
    // The user reads what went wrong in plain words; the library's own message is for callers.
    showNotice (surface, failureTitle (code), failureMessage (code), std::move (afterClosed));
}

void TolvarAudioProcessorEditor::deleteCurrentPreset()
{
    if (isClosing)
        return;
    if (! presetListLoaded)
        refreshPresetList();

    // The key is taken now: a slot switch or preset step while the question is open must not change
    // which preset the answer deletes.
    const auto key = slotMirrors[(size_t) activeSlot()].presetKey;
    if (key.trim().isEmpty())
    {
        showNotice (surface, "Delete Preset", "No preset selected. Select a preset to delete.");
        return;
    }
    if (isFactoryKey (key))
    {
        showNotice (surface, "Delete Preset", "Factory presets cannot be deleted.");
        return;
    }

    const SafePointer<TolvarAudioProcessorEditor> self (this);
    OrvDialog::showConfirmDialog (&surface, "Delete Preset",
                                  "Are you sure you want to permanently delete\n\"" + nameOf (key) + "\"?", "Delete",
                                  "Cancel", [self, key] (int result) {
                                      if (self == nullptr)
                                          return;
                                      if (result == 1)
                                          self->deletePresetNow (key);
                                      self->repaint();
                                  });
}

void TolvarAudioProcessorEditor::deletePresetNow (const juce::String& key)
{
    library.deleteUserPreset (key);
    refreshPresetList();

    // The slot showing the deleted preset falls back to the factory Default. If the user has moved
    // to another preset or slot meanwhile, that one is left as it is.
    if (slotMirrors[(size_t) activeSlot()].presetKey == key)
        loadPresetByKey ("Factory/Default");
}
} // namespace tolvar
