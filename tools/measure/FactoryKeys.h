#pragma once

#include "core/TolvarAudioProcessor.h"

namespace tolvar::measure
{
// The factory presets' keys in the library, in natural order: what the measurements run through.
inline juce::StringArray factoryPresetKeys (const TolvarAudioProcessor& processor)
{
    juce::StringArray keys;
    for (const auto& key : processor.library.scanPresetKeys())
        if (key.startsWith ("Factory/"))
            keys.add (key);
    keys.sortNatural();
    return keys;
}
} // namespace tolvar::measure
