#pragma once

#include "core/TolvarAudioProcessor.h"

#include <string>

// The factory presets as the plug-in embeds them. When the presets folder cannot hold them (no
// folder is known, or it cannot be created or written), the renderer lists and loads them from
// here instead, with a warning, so that "Factory/..." keys work everywhere.
namespace tolvar::render
{
// Whether the library's folder holds the factory presets (its "Factory/Default" exists).
bool presetsFolderIsUsable (const TolvarAudioProcessor& processor);

// The warning that says the built-in presets stand in for the folder.
std::string builtInPresetsWarning (const TolvarAudioProcessor& processor);

// "Factory/<name>" for every embedded factory preset, in the order they ship.
juce::StringArray builtInFactoryKeys();

// Applies the embedded preset with this key to the live settings. False when there is none.
bool applyBuiltInFactoryPreset (const juce::String& key, TolvarAudioProcessor& processor);
} // namespace tolvar::render
