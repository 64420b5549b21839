// The editor's mirror of the A/B slots and the preset name display.

#include "editor/TolvarAudioProcessorEditor.h"

#include "state/PresetKeys.h"

namespace tolvar
{
// Slot 0 is A and slot 1 is B, read from the processor's flag each time rather than kept in the
// editor.
int TolvarAudioProcessorEditor::activeSlot() const
{
    return processor.isStateA() ? 0 : 1;
}

void TolvarAudioProcessorEditor::syncSlotsAtOpen()
{
    // The list is loaded before defaultPresetKey() is asked for below, as everywhere else in this
    // file that falls back to the default.
    if (! presetListLoaded)
        refreshPresetList();

    for (int slot = 0; slot < 2; ++slot)
    {
        auto& mirror = slotMirrors[(size_t) slot];
        mirror.presetKey = processor.getPresetKey (slot).trim();
        // An empty or blank key is replaced by the default and written back, so the processor and
        // the mirror name the same preset.
        if (mirror.presetKey.isEmpty())
        {
            mirror.presetKey = defaultPresetKey();
            processor.setPresetKey (slot, mirror.presetKey);
        }
        // Only the modified flag is taken here; the full record reaches the mirror through
        // refreshMirror().
        mirror.modified = processor.getSlotInfo (slot).dirty;
    }

    updatePresetLabel();
}

void TolvarAudioProcessorEditor::refreshMirror (int slot)
{
    // The mirror index is clamped to 0 or 1; the processor is asked with the slot as given.
    auto& mirror = slotMirrors[(size_t) clampSlot (slot)];
    mirror.copyRecord (processor.getSlotInfo (slot));
}

void TolvarAudioProcessorEditor::ensureSlotInfo (int slot)
{
    auto& mirror = slotMirrors[(size_t) clampSlot (slot)];
    // A slot that already has its baseline only needs its label redrawn.
    if (mirror.hasBaseline)
    {
        updatePresetLabel();
        return;
    }

    if (mirror.presetKey.trim().isEmpty())
    {
        if (! presetListLoaded)
            refreshPresetList();
        mirror.presetKey = defaultPresetKey();
        // When the list yields no default either, the constant tolvar::defaultPresetKey keeps the
        // key from staying empty.
        if (mirror.presetKey.isEmpty())
            mirror.presetKey = tolvar::defaultPresetKey;
        processor.setPresetKey (slot, mirror.presetKey);
    }

    // The first time a slot is shown, the settings it holds become its baseline.
    processor.captureBaselineIfMissing (slot);
    // Re-read after the capture, so the mirror holds the processor's record as it now stands.
    refreshMirror (slot);
    updatePresetLabel();
}

void TolvarAudioProcessorEditor::refreshSlotFromProcessor (int slot)
{
    auto& mirror = slotMirrors[(size_t) clampSlot (slot)];
    mirror.presetKey = processor.getPresetKey (slot).trim();
    if (mirror.presetKey.isEmpty())
        mirror.presetKey = tolvar::defaultPresetKey;
    refreshMirror (slot);

    // The label shows only the active slot, so it is redrawn only for that one; layering and
    // painting follow for either slot.
    if (clampSlot (slot) == activeSlot())
        updatePresetLabel();
    updateLayering();
    repaint();
}

void TolvarAudioProcessorEditor::recaptureBaseline (int slot)
{
    processor.captureBaseline (slot);
    refreshMirror (slot);
    // The label is redrawn later, from the async update that picks up this flag.
    refresh.presetLabelStale = true;
    triggerAsyncUpdate();
}

void TolvarAudioProcessorEditor::updatePresetLabel()
{
    auto& mirror = slotMirrors[(size_t) activeSlot()];
    auto key = mirror.presetKey.trim();
    if (key.isEmpty())
    {
        if (! presetListLoaded)
            refreshPresetList();
        key = defaultPresetKey();
        mirror.presetKey = key;
    }

    auto name = key;
    // Keys that split show only their name part; other keys are shown whole.
    if (const auto split = splitPresetKey (key))
        name = split->name;

    // A long name loses characters before the marker, never the marker: an edited preset always shows it.
    const juce::String ending = mirror.modified ? " * " : " ";
    presetDisplay.setKeptEnding (ending);
    // Padded on both sides: a modified preset "Warm" reads " Warm * ", an unmodified one " Warm ".
    presetDisplay.setButtonText (" " + name + ending);
}

bool TolvarAudioProcessorEditor::copyStateToClipboard (int slot)
{
    return processor.copyStateToClipboard (slot);
}

bool TolvarAudioProcessorEditor::pasteStateFromClipboard (int slot)
{
    // A failed paste leaves the mirror untouched and returns false.
    if (! processor.pasteStateFromClipboard (slot))
        return false;
    refreshSlotFromProcessor (slot);
    return true;
}

void TolvarAudioProcessorEditor::raiseSuppressWindow (int milliseconds)
{
    // Pushes the end of the window to at least now plus the given time; isSuppressingMirror()
    // checks against that end.
    suppressUntil.extend (WidgetClock::now(), (juce::uint32) milliseconds);
}

bool TolvarAudioProcessorEditor::isSuppressingMirror() const
{
    return suppressUntil.isActive (WidgetClock::now());
}
} // namespace tolvar
