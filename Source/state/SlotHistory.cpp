/*
 * Keeps one slot's undo and redo stacks as deques whose back is the next step. add pushes or
 * merges a finished edit, and undone and redone move the back step across once the caller has
 * applied it.
 */
#include "state/SlotHistory.h"

namespace tolvar
{
void SlotHistory::add (EditStep step, juce::uint32 beganAt)
{
    if (step.isEmpty())
        return;

    redoable.clear();
    auto* last = undoable.empty() ? nullptr : &undoable.back();
    // The gap is computed unsigned and read as signed, so a wrapped millisecond counter still
    // gives a small gap: endedAt 4294967290 and beganAt 10 give 16. A negative gap also joins.
    const bool joins = last != nullptr && lastStepOpen && step.mergeKey.isNotEmpty() && last->mergeKey == step.mergeKey
                    && (juce::int32) (beganAt - last->endedAt) <= (juce::int32) mergeWindowMs;
    if (joins)
    {
        mergeInto (*last, step);
        // A merged step that ends up empty is dropped instead of staying as a no-op undo.
        if (last->isEmpty())
            undoable.pop_back();
        return;
    }

    undoable.push_back (std::move (step));
    lastStepOpen = true;
    while (undoable.size() > maxSteps)
        undoable.pop_front();
}

void SlotHistory::undone()
{
    if (undoable.empty())
        return;
    redoable.push_back (std::move (undoable.back()));
    undoable.pop_back();
    lastStepOpen = false;
}

void SlotHistory::redone()
{
    if (redoable.empty())
        return;
    undoable.push_back (std::move (redoable.back()));
    redoable.pop_back();
    lastStepOpen = false;
}

void SlotHistory::clear()
{
    undoable.clear();
    redoable.clear();
    lastStepOpen = false;
}
} // namespace tolvar
