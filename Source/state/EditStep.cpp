/*
 * Diffs two captured edit states into a step that holds only the changed value indices, plus the
 * slot record and tuning as before/after pairs when they differ. It also folds a later step of the
 * same control into an earlier one, so a quick series undoes as one.
 */
#include "state/EditStep.h"

namespace tolvar
{
namespace
{
// The record's own content; its dirty flag is recomputed from the values whenever it is applied.
bool sameOrigin (const SlotInfo& a, const SlotInfo& b)
{
    return a.presetKey == b.presetKey && a.hasBaseline == b.hasBaseline && a.baseline == b.baseline;
}
} // namespace

bool TuningState::operator== (const TuningState& other) const noexcept
{
    // Grit fields compare exactly, so even a tiny change makes a tuning pair.
    return resoAfter == other.resoAfter && v3Enabled == other.v3Enabled && hq == other.hq
        && grit.drive == other.grit.drive && grit.mix == other.grit.mix && grit.freqLimit == other.grit.freqLimit
        && grit.highPassRatio == other.grit.highPassRatio && grit.lowPassRatio == other.grit.lowPassRatio
        && grit.bias == other.grit.bias;
}

EditStep makeStep (const juce::String& label, const juce::String& mergeKey, const EditState& before, const EditState& after)
{
    EditStep step;
    step.label = label;
    step.mergeKey = mergeKey;
    // For example, if only index 3 went from 0.2 to 0.5, values holds the single entry {3, 0.2,
    // 0.5}, and each index appears at most once.
    for (size_t i = 0; i < before.values.size(); ++i)
        if (before.values[i] != after.values[i])
            step.values.push_back ({ i, before.values[i], after.values[i] });
    if (! sameOrigin (before.record, after.record))
        step.record = std::pair { before.record, after.record };
    if (before.tuning != after.tuning)
        step.tuning = std::pair { before.tuning, after.tuning };
    return step;
}

void mergeInto (EditStep& earlier, const EditStep& later)
{
    for (const auto& change : later.values)
    {
        // A linear search is enough, since each index appears at most once in either step and
        // merging keeps it so.
        auto known = std::find_if (earlier.values.begin(), earlier.values.end(),
                                   [&change] (const auto& c) { return c.index == change.index; });
        if (known == earlier.values.end())
            earlier.values.push_back (change);
        else
            known->after = change.after;
    }
    // For example, earlier {2, 0.4, 0.6} and later {2, 0.6, 0.4} merge to {2, 0.4, 0.4}, which is
    // then dropped.
    earlier.values.erase (std::remove_if (earlier.values.begin(), earlier.values.end(),
                                          [] (const auto& c) { return c.before == c.after; }),
                          earlier.values.end());

    if (later.record)
        earlier.record = std::pair { earlier.record ? earlier.record->first : later.record->first, later.record->second };
    if (later.tuning)
        earlier.tuning = std::pair { earlier.tuning ? earlier.tuning->first : later.tuning->first, later.tuning->second };
    if (earlier.tuning && earlier.tuning->first == earlier.tuning->second)
        earlier.tuning.reset();
    // Taking the later end time makes the merged step end when its last part did.
    earlier.endedAt = later.endedAt;
}
} // namespace tolvar
