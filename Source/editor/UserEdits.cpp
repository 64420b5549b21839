/*
 * Forwards edit brackets, undo and redo to the processor's history, stamping each begin and end
 * with WidgetClock::now() so the history can merge quick successive edits.
 */
#include "editor/UserEdits.h"

#include "widgets/WidgetClock.h"

namespace tolvar
{
void UserEdits::begin (const juce::String& label, const juce::String& mergeKey)
{
    // Binds the edit to whichever slot is active at this moment, with the merge key that lets
    // repeated edits of one control join a single step.
    processor.getHistory().beginEdit (processor.getSlots().activeSlot(), label, mergeKey, WidgetClock::now());
}

void UserEdits::beginOn (int slot, const juce::String& label)
{
    // Passes an empty merge key, so edits begun this way are not given a key to merge under.
    processor.getHistory().beginEdit (slot, label, {}, WidgetClock::now());
}

void UserEdits::end()
{
    processor.getHistory().endEdit (WidgetClock::now());
}

bool UserEdits::undo() { return processor.getHistory().undo(); }
bool UserEdits::redo() { return processor.getHistory().redo(); }
bool UserEdits::canUndo() { return processor.getHistory().canUndo(); }
bool UserEdits::canRedo() { return processor.getHistory().canRedo(); }

juce::String UserEdits::undoText()
{
    const auto label = processor.getHistory().undoLabel();
    return label.isEmpty() ? juce::String ("Undo") : "Undo " + label;
}

juce::String UserEdits::redoText()
{
    const auto label = processor.getHistory().redoLabel();
    return label.isEmpty() ? juce::String ("Redo") : "Redo " + label;
}
} // namespace tolvar
