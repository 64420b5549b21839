#pragma once

#include "RenderOptions.h"
#include "core/TolvarAudioProcessor.h"

namespace tolvar::render
{
struct SettingsName
{
    juce::String name;   // a preset key, or "custom settings"
    juce::String detail; // what custom settings were made from; empty for a preset as it is
};

// What to call the settings the command line made: the preset key when a preset (from
// --preset-key, a --state-in slot or the starting Default) is used as it is, otherwise
// "custom settings" with the changes listed.
SettingsName nameSettings (const RenderOptions& options, const TolvarAudioProcessor& processor);
} // namespace tolvar::render
