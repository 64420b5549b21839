#pragma once

#include "state/EditStep.h"

#include <deque>

namespace tolvar
{
// The undo and redo steps of one slot. A new step clears what could be redone; the oldest steps
// fall off beyond the limit. A step of the same control that begins within the merge window
// after the last one ended joins it (a burst of wheel or arrow-key steps is one step).
class SlotHistory
{
public:
    static constexpr size_t maxSteps = 200;
    static constexpr juce::uint32 mergeWindowMs = 500;

    // Adds a finished edit begun at beganAt; an edit that changed nothing is no step.
    void add (EditStep step, juce::uint32 beganAt);

    bool canUndo() const noexcept { return ! undoable.empty(); }
    bool canRedo() const noexcept { return ! redoable.empty(); }
    const EditStep* nextUndo() const noexcept { return canUndo() ? &undoable.back() : nullptr; }
    const EditStep* nextRedo() const noexcept { return canRedo() ? &redoable.back() : nullptr; }

    // Move the next step across once it has been applied.
    void undone();
    void redone();

    void clear();
    size_t size() const noexcept { return undoable.size() + redoable.size(); }

private:
    std::deque<EditStep> undoable, redoable;
    // Merging stops once the user undid or redid: the last step is then a finished one.
    bool lastStepOpen = false;
};
} // namespace tolvar
