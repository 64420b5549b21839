#pragma once

#include "core/TolvarAudioProcessor.h"

#include <string>

// What the renderer does with the preset library and the host state besides rendering. Each
// throws RenderError naming the file or key and the reason when it cannot do what was asked.
namespace tolvar::render
{
// Loads a library preset into the active slot as the editor's preset list does: the slot takes
// its key and a fresh baseline. A factory key also loads from the built-in copy when the folder
// lacks it.
void loadPresetKey (TolvarAudioProcessor& processor, const std::string& key);

// The library's keys in natural order, on standard output; the built-in factory keys (with a
// warning) when the presets folder cannot be used.
void printPresetKeys (const TolvarAudioProcessor& processor);

// Restores a host state blob (both slots, their keys, flags and baselines).
void restoreStateFile (TolvarAudioProcessor& processor, const std::string& path);

// Applies a preset file to the live settings. A file inside the library becomes the active
// slot's preset (its key and baseline); one from elsewhere is an edit of the slot's preset.
void applyPresetPath (TolvarAudioProcessor& processor, const std::string& path);

// Writes the host state blob.
void writeStateFile (TolvarAudioProcessor& processor, const std::string& path);
} // namespace tolvar::render
