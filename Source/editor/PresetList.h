#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// The editor's flat list of presets: every key below the presets root, in natural order with
// letter case ignored ("Bass 2" before "Bass 10").
namespace tolvar
{
struct PresetEntry
{
    juce::String key;
    juce::String displayText;
    bool isFactory = false;
};

using PresetList = std::vector<PresetEntry>;

PresetList makePresetList (const juce::StringArray& keys);

// Natural order, letter case ignored.
bool naturalLess (const juce::String& a, const juce::String& b);

// "Factory/Default" if listed (any case), else "Default" if listed, else the first key, else "Default".
juce::String defaultKeyOf (const PresetList& list);
} // namespace tolvar
