#pragma once

#include "state/PresetSaveResult.h"

#include <juce_data_structures/juce_data_structures.h>

// Writing a settings snapshot as a preset file without ever leaving a half-written file: the
// text goes to a temporary file beside the target, which replaces the target only when complete.
namespace tolvar
{
// Creates the target's folder if needed and checks that the target (or, for a new file, its
// folder) may be written.
PresetSaveResult checkPresetTarget (const juce::File& target);

// Checks the target, then writes the snapshot in the bare preset layout and replaces the target
// with it. On any failure the previous target file is untouched and no temporary file remains.
PresetSaveResult writePresetAtomically (const juce::ValueTree& snapshot, const juce::File& target);
} // namespace tolvar
