#pragma once

#include "core/TolvarAudioProcessor.h"

namespace tolvar
{
// The editor's side of undo: brackets the user's edits for the processor's history, stamped with
// the editor's clock, and names what undo and redo would do. The history itself lives in the
// processor, so it outlives the editor. Message thread only.
class UserEdits
{
public:
    explicit UserEdits (TolvarAudioProcessor& processorToEdit) : processor (processorToEdit) {}

    // An edit of the active slot; edits of one control (the same merge key) in quick succession
    // become one step.
    void begin (const juce::String& label, const juce::String& mergeKey = {});
    void beginOn (int slot, const juce::String& label);
    void end();

    template <typename Change>
    void record (const juce::String& label, Change&& change)
    {
        recordOn (processor.getSlots().activeSlot(), label, std::forward<Change> (change));
    }

    template <typename Change>
    void recordOn (int slot, const juce::String& label, Change&& change)
    {
        beginOn (slot, label);
        change();
        end();
    }

    bool undo();
    bool redo();

    // "Undo FREQ LOW", "Redo load Kick Drum Huge"; plain "Undo" and "Redo" when there is nothing.
    juce::String undoText();
    juce::String redoText();
    bool canUndo();
    bool canRedo();

private:
    TolvarAudioProcessor& processor;
};
} // namespace tolvar
