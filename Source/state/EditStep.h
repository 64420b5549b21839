#pragma once

#include "core/ProcessorSettings.h"
#include "state/SlotInfo.h"

#include <optional>
#include <vector>

namespace tolvar
{
// The settings the tuning panel holds: processor-wide, not host parameters.
struct TuningState
{
    bool resoAfter = true;
    bool v3Enabled = false;
    bool hq = false;
    GritTuning grit;

    bool operator== (const TuningState& other) const noexcept;
    bool operator!= (const TuningState& other) const noexcept { return ! operator== (other); }
};

// Everything a user's edit can change in a slot: the tracked parameters' normalised values, where
// the slot's settings came from (preset key and baseline; the dirty flag follows from them), and
// the tuning panel's settings.
struct EditState
{
    Baseline values {};
    SlotInfo record;
    TuningState tuning;
};

// One undoable step: only what the edit changed, so undoing it leaves alone whatever changed
// meanwhile by other hands (host automation above all).
struct EditStep
{
    struct ValueChange
    {
        size_t index; // into ids::trackedIds
        float before, after;
    };

    juce::String label;    // what the step did, for "Undo FREQ LOW"
    juce::String mergeKey; // steps of one control in quick succession become one
    std::vector<ValueChange> values;
    std::optional<std::pair<SlotInfo, SlotInfo>> record;
    std::optional<std::pair<TuningState, TuningState>> tuning;
    juce::uint32 endedAt = 0;

    bool isEmpty() const noexcept { return values.empty() && ! record && ! tuning; }
};

// The difference between two states as a step.
EditStep makeStep (const juce::String& label, const juce::String& mergeKey, const EditState& before, const EditState& after);

// A later step of the same control folded into an earlier one: its first before, the later after.
// Values that end where they started drop out.
void mergeInto (EditStep& earlier, const EditStep& later);
} // namespace tolvar
