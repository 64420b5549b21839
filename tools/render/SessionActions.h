#pragma once

#include "core/TolvarAudioProcessor.h"

#include <string>

// What the renderer does with the preset library and host state besides rendering.
namespace tolvar::render
{
void loadPresetKey (TolvarAudioProcessor& processor, const std::string& key);
void printPresetKeys (const TolvarAudioProcessor& processor);
void savePreset (TolvarAudioProcessor& processor, const std::string& name);
void restoreStateFile (TolvarAudioProcessor& processor, const std::string& path, bool reportProblems);
void applyPresetPath (TolvarAudioProcessor& processor, const std::string& path, bool reportProblems);
void writeStateFile (TolvarAudioProcessor& processor, const std::string& path);
} // namespace tolvar::render
