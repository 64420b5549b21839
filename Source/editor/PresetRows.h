#pragma once

#include "editor/PresetList.h"

#include <map>

// The rows of the preset list call-out: presets grouped by folder under collapsible headers
// (factory presets first, the factory Default first among them), presets lying directly in the
// presets root under a USER header at the end, then the save and delete actions.
namespace tolvar
{
struct PresetRow
{
    enum Kind
    {
        header = 0,
        preset = 1,
        separator = 2,
        saveAction = 3,
        deleteAction = 4
    };

    Kind kind = preset;
    juce::String key;   // header: the folder; preset: the preset key; otherwise empty
    juce::String label; // header: the folder in capitals; preset: the name shown
    bool current = false;
};

using PresetRows = std::vector<PresetRow>;

// Builds the rows for a flat preset list; activeKey marks the current preset (exact match).
PresetRows buildPresetRows (const PresetList& list, const juce::String& activeKey);

// The key a header's open/closed state is remembered under.
juce::String sectionKeyOf (const PresetRow& header);

// The rows shown when sections are open or closed as the map says (a section not in the map is open).
PresetRows visibleRows (const PresetRows& all, const std::map<juce::String, bool>& sectionExpanded);

// Every preset key in the order the list shows them (closed sections included): the factory presets,
// the other folders, then the presets lying in the root. "<" and ">" step through this order.
juce::StringArray presetKeysInListOrder (const PresetList& list);

// The key that many steps away from fromKey (letter case ignored) in order, wrapping at both ends; a key
// that is not in the order steps from the first. The order must not be empty.
juce::String steppedKey (const juce::StringArray& order, const juce::String& fromKey, int direction);
} // namespace tolvar
