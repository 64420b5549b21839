/*
 * Records edits by capturing a slot's full state when the outermost beginEdit opens and diffing it
 * against a second capture at the matching endEdit. The resulting step goes to that slot's
 * history, together with the edit's start time. Undo and redo replay a step's before or after side
 * onto the active slot through parameter gestures, processor settings and the slot record, then
 * recompute the dirty flag and notify. A pending clear request is honoured before the histories
 * are read or a new edit opens.
 */
#include "state/EditHistory.h"

namespace tolvar
{
EditHistory::EditHistory (juce::AudioProcessorValueTreeState& params, SlotStore& slotStore, ProcessorSettings& processorSettings,
                          std::function<void()> notifyStateChanged)
    : parameters (params), slots (slotStore), settings (processorSettings), notify (std::move (notifyStateChanged))
{
}

EditState EditHistory::capture (int slot) const
{
    EditState state;
    state.values = slots.currentValues (slot);
    state.record = slots.getSlotInfo (slot);
    // Tuning is captured too, so panel settings toggled inside an edit become part of the step.
    state.tuning.resoAfter = settings.bassResoPostDrive.load();
    state.tuning.v3Enabled = settings.v3Enabled.load();
    state.tuning.hq = settings.hq.load();
    state.tuning.grit = settings.snapshot().grit;
    return state;
}

void EditHistory::beginEdit (int slot, const juce::String& label, const juce::String& mergeKey, juce::uint32 now)
{
    clearIfAsked();
    // Only the outermost begin captures state; nested begins just deepen the count, and their
    // labels and merge keys are dropped.
    if (depth++ > 0)
        return;

    editSlot = clampSlot (slot);
    editLabel = label;
    editMergeKey = mergeKey;
    editBegan = now;
    editBefore = capture (editSlot);
}

void EditHistory::endEdit (juce::uint32 now)
{
    // An endEdit with no edit open is ignored instead of driving depth negative.
    if (depth == 0 || --depth > 0)
        return;

    // A host restore during the edit leaves nothing to compare with.
    if (clearPending.load())
    {
        // The step is discarded, since editBefore predates the restored state.
        clearIfAsked();
        return;
    }

    // The same slot as at begin is captured, even if the active slot changed in between.
    auto step = makeStep (editLabel, editMergeKey, editBefore, capture (editSlot));
    step.endedAt = now;
    histories[(size_t) editSlot].add (std::move (step), editBegan);
}

SlotHistory& EditHistory::active()
{
    // Clearing before the lookup means a restore requested from another thread is never undone
    // into.
    clearIfAsked();
    return histories[(size_t) slots.activeSlot()];
}

const SlotHistory& EditHistory::forSlot (int slot)
{
    clearIfAsked();
    return histories[(size_t) clampSlot (slot)];
}

// Undo and redo are refused while an edit is open, because its before-state is already captured
// and applying a step would mix into it.
bool EditHistory::canUndo() { return ! isEditing() && active().canUndo(); }
bool EditHistory::canRedo() { return ! isEditing() && active().canRedo(); }

juce::String EditHistory::undoLabel()
{
    const auto* step = canUndo() ? active().nextUndo() : nullptr;
    return step != nullptr ? step->label : juce::String();
}

juce::String EditHistory::redoLabel()
{
    const auto* step = canRedo() ? active().nextRedo() : nullptr;
    return step != nullptr ? step->label : juce::String();
}

bool EditHistory::undo()
{
    if (! canUndo())
        return false;
    // The step is applied before the history moves its position, so nextUndo still refers to it.
    apply (*active().nextUndo(), false);
    active().undone();
    return true;
}

bool EditHistory::redo()
{
    if (! canRedo())
        return false;
    apply (*active().nextRedo(), true);
    active().redone();
    return true;
}

void EditHistory::apply (const EditStep& step, bool forwards)
{
    // Steps apply to the active slot, which active() also picks, so the history and its target
    // agree.
    const auto slot = slots.activeSlot();

    for (const auto& change : step.values)
    {
        // Indices whose parameter is not in the tree are skipped.
        if (auto* parameter = parameters.getParameter (ids::trackedIds[change.index]))
        {
            // Each value gets its own complete gesture, so the host sees it as a user's change.
            parameter->beginChangeGesture();
            parameter->setValueNotifyingHost (forwards ? change.after : change.before);
            parameter->endChangeGesture();
        }
    }

    if (step.tuning)
    {
        const auto& tuning = forwards ? step.tuning->second : step.tuning->first;
        settings.bassResoPostDrive = tuning.resoAfter;
        settings.v3Enabled = tuning.v3Enabled;
        settings.hq = tuning.hq;
        settings.setGritTuning (tuning.grit);
    }

    if (step.record)
    {
        const auto& record = forwards ? step.record->second : step.record->first;
        // The stored dirty flag is not restored from the record; updateDirty below recomputes it.
        slots.setSlotInfo (slot, record.presetKey, false, record.hasBaseline,
                           std::vector<float> (record.baseline.begin(), record.baseline.end()));
    }

    // The dirty flag follows from the values and the baseline they are compared with.
    slots.updateDirty (slot);
    if (notify)
        notify();
}

void EditHistory::clear()
{
    clearPending.store (false);
    for (auto& history : histories)
        history.clear();
    depth = 0;
}

void EditHistory::clearIfAsked()
{
    if (clearPending.exchange (false))
        clear();
}
} // namespace tolvar
