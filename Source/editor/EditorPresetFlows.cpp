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

void showNotice (juce::Component& parent, const juce::String& title, const juce::String& message)
{
    OrvDialog::showConfirmDialog (&parent, title, message, "OK", {}, nullptr);
}
} // namespace

void TolvarAudioProcessorEditor::promptSavePreset()
{
    if (isClosing)
        return;
    if (! presetListLoaded)
        refreshPresetList();

    const auto key = slotMirrors[(size_t) activeSlot()].presetKey.trim();
    const auto defaultName = key.isEmpty() || key.equalsIgnoreCase ("Factory/Default") ? juce::String ("My Preset")
                                                                                        : nameOf (key);

    const SafePointer<TolvarAudioProcessorEditor> self (this);
    auto* host = OrvDialog::showTextInputDialog (
        &surface,
        [defaultName] {
            return std::make_unique<OrvDialog::PresetNameContent> ("Save Preset", "Enter a name for the new preset",
                                                                   defaultName);
        },
        [self] (int answer, const juce::String& text) {
            if (self != nullptr)
                self->onSaveNameEntered (answer, text);
        });

    // Typing replaces the suggested name.
    if (host != nullptr)
        if (auto* content = dynamic_cast<OrvDialog::TextInputContent*> (host->getContent()))
            content->textField.selectAll();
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
        showSaveFailure (PresetSaveCode::InvalidName);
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

void TolvarAudioProcessorEditor::showSaveFailure (PresetSaveCode code)
{
    // The user reads what went wrong in plain words; the library's own message is for callers.
    showNotice (surface, failureTitle (code), failureMessage (code));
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
