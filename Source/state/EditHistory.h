#pragma once

#include "core/ProcessorSettings.h"
#include "state/SlotHistory.h"
#include "state/SlotStore.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <functional>

namespace tolvar
{
// The user's edits as undoable steps, one history per slot. The editor brackets each edit
// (a drag, a click, a typed value, a preset load, a paste) with beginEdit and endEdit; what
// changed in between becomes the step. Undo and redo act on the active slot only and set the
// parameters with begin, set and end gestures, as a user's edit does. Host automation never
// brackets anything, so it is never a step.
//
// Message thread only. A host state restore, on whatever thread the host uses, asks for both
// histories to be cleared; the next use here clears them.
class EditHistory
{
public:
    EditHistory (juce::AudioProcessorValueTreeState& parameters, SlotStore& slots, ProcessorSettings& settings,
                 std::function<void()> notifyStateChanged);

    // Edits begun while one is open belong to the open one.
    void beginEdit (int slot, const juce::String& label, const juce::String& mergeKey, juce::uint32 now);
    void endEdit (juce::uint32 now);
    bool isEditing() const noexcept { return depth > 0; }

    // An edit that happens within one call.
    template <typename Change>
    void record (int slot, const juce::String& label, juce::uint32 now, Change&& change)
    {
        beginEdit (slot, label, {}, now);
        change();
        endEdit (now);
    }

    bool canUndo();
    bool canRedo();
    // What the next undo or redo would do ("FREQ LOW", "load Kick Drum Huge"); empty when nothing.
    juce::String undoLabel();
    juce::String redoLabel();
    bool undo();
    bool redo();

    // Any thread: both histories go at the next use on the message thread.
    void clearSoon() noexcept { clearPending.store (true); }
    void clear();

    const SlotHistory& forSlot (int slot);

private:
    EditState capture (int slot) const;
    void apply (const EditStep& step, bool forwards);
    SlotHistory& active();
    void clearIfAsked();

    juce::AudioProcessorValueTreeState& parameters;
    SlotStore& slots;
    ProcessorSettings& settings;
    std::function<void()> notify;

    std::array<SlotHistory, 2> histories;
    std::atomic<bool> clearPending { false };

    int depth = 0;
    int editSlot = 0;
    juce::String editLabel, editMergeKey;
    juce::uint32 editBegan = 0;
    EditState editBefore;
};
} // namespace tolvar
