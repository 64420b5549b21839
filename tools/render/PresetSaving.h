#pragma once

#include "core/TolvarAudioProcessor.h"

#include <string>

// --save-preset: the settings of a run as a user preset, saved only once the run has succeeded.
namespace tolvar::render
{
// Checks before any work that the name makes a preset file (else names the rule it breaks), that
// the folder can take it, and that no user preset of that name exists unless force is set.
// Throws RenderError with exitCode::presetNotSaved.
void checkPresetSave (TolvarAudioProcessor& processor, const std::string& name, bool force);

// Saves the live settings as a user preset and prints its key. Throws RenderError with
// exitCode::presetNotSaved, with the title and message the editor shows for the failure.
void savePreset (TolvarAudioProcessor& processor, const std::string& name);
} // namespace tolvar::render
