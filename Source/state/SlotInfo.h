#pragma once

#include "core/ParameterIds.h"

#include <juce_core/juce_core.h>

#include <array>

namespace tolvar
{
inline constexpr const char* defaultPresetKey = "Factory/Default";

// Slot index: 0 is A, 1 is B. Anything else is clamped into that range.
inline int clampSlot (int slot) noexcept { return slot <= 0 ? 0 : 1; }

using Baseline = std::array<float, ids::numTracked>;

// Where a slot's settings came from and whether they changed since: the preset key, the dirty
// flag and the normalised values of the tracked parameters when the slot was last loaded.
struct SlotInfo
{
    juce::String presetKey { defaultPresetKey };
    bool dirty = false;
    bool hasBaseline = false;
    Baseline baseline {};
};
} // namespace tolvar
