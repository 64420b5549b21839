#pragma once

#include "state/SlotInfo.h"

// The editor's copy of one A/B slot's record: which preset it shows, whether it was changed since,
// and the values it is compared against. Kept in step with the processor, which owns the truth.
namespace tolvar
{
struct SlotMirror
{
    juce::String presetKey { "Default" };
    bool modified = false;
    bool hasBaseline = false;
    Baseline baseline {};

    void copyRecord (const SlotInfo& info)
    {
        modified = info.dirty;
        hasBaseline = info.hasBaseline;
        baseline = info.baseline;
    }
};
} // namespace tolvar
