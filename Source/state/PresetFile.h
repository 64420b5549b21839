#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Preset files (".orv"): UTF-8 XML holding a settings snapshot, either bare (root TolvarParams)
// or wrapped (root TolvarPreset). Reading never reports errors: a file that cannot be used
// changes nothing.
namespace tolvar
{
// Takes a snapshot of the live settings: a detached TolvarParams tree with every parameter's
// current real value, copied under the parameter tree's lock.
juce::ValueTree takeSnapshot (juce::AudioProcessorValueTreeState& parameters);

// Parses a whole preset file; an invalid tree when it cannot be read or parsed.
juce::ValueTree readPresetFile (const juce::File& file);

// Applies a preset file to the live settings. A root other than TolvarParams is accepted only
// for files inside presetsRoot. Returns true when the live settings were updated from the file.
bool applyPresetFile (const juce::File& file, const juce::File& presetsRoot,
                      juce::AudioProcessorValueTreeState& parameters);

// Writes a snapshot as a preset file. Returns false when the stream failed.
bool writePresetFile (const juce::ValueTree& snapshot, juce::OutputStream& out);
} // namespace tolvar
