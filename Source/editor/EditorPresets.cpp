// The editor's preset list: scanning, loading a preset into the active slot, and stepping.

#include "editor/TolvarAudioProcessorEditor.h"

#include "editor/EditorTiming.h"
#include "editor/PresetRows.h"

namespace tolvar
{
void TolvarAudioProcessorEditor::refreshPresetList()
{
    presetList = makePresetList (library.scanPresetKeys());
    presetListLoaded = true;
}

juce::String TolvarAudioProcessorEditor::defaultPresetKey() const
{
    return defaultKeyOf (presetList);
}

void TolvarAudioProcessorEditor::loadPresetByKey (const juce::String& requestedKey)
{
    auto key = requestedKey.trim();
    if (key.isEmpty())
    {
        if (! presetListLoaded)
            refreshPresetList();
        key = defaultPresetKey();
    }

    // A preset that is gone falls back to the factory Default, then to a plain "Default".
    auto file = library.resolveKey (key);
    for (const auto* fallback : { "Factory/Default", "Default" })
    {
        if (file.existsAsFile())
            break;
        if (! key.equalsIgnoreCase (fallback) && library.resolveKey (fallback).existsAsFile())
        {
            key = fallback;
            file = library.resolveKey (key);
        }
    }

    const auto slot = activeSlot();
    auto& mirror = slotMirrors[(size_t) slot];

    if (! file.existsAsFile())
    {
        key = defaultPresetKey();
        mirror.presetKey = key;
        processor.setPresetKey (slot, key);
        updatePresetLabel();
        refreshLimiterModeButton();
        refreshTrafoPolarityButtons();
        repaint();
        return;
    }

    closePresetCallout();
    raiseSuppressWindow (timing::presetLoadSuppressMs);

    // A file that cannot be used changes nothing: the slot keeps its preset, baseline and flags.
    bool loaded = false;
    edits.record ("load " + key.fromLastOccurrenceOf ("/", false, false), [&] {
        loaded = library.loadPresetFile (file, BypassOnLoad::keep);
        if (loaded)
        {
            processor.setPresetKey (slot, key);
            processor.captureBaseline (slot);
        }
    });
    if (! loaded)
        return;

    mirror.presetKey = key;
    flashPresetDisplay();
    refreshMirror (slot);
    refresh.presetLabelStale = true;
    triggerAsyncUpdate();
    refreshLimiterModeButton();
    refreshTrafoPolarityButtons();
}

void TolvarAudioProcessorEditor::stepPreset (int direction)
{
    if (! presetListLoaded)
        refreshPresetList();
    if (presetList.empty())
        return;

    // The order the list shows: factory presets with Default first, then the user's.
    loadPresetByKey (steppedKey (presetKeysInListOrder (presetList), slotMirrors[(size_t) activeSlot()].presetKey,
                                 direction));
}
} // namespace tolvar
