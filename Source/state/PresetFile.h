#pragma once

#include "state/Snapshot.h"

#include <juce_audio_processors/juce_audio_processors.h>

// Preset files (".orv"): UTF-8 XML holding a settings snapshot, either bare (root TolvarParams)
// or wrapped (root TolvarPreset). Reading never reports errors: a file that cannot be used
// changes nothing.
namespace tolvar
{
// Larger files are not presets; refusing them bounds what a stray file can make us allocate.
inline constexpr juce::int64 maxPresetFileBytes = 1 << 20;

// takeSnapshot (declared in state/Snapshot.h): a detached TolvarParams tree with every
// parameter's current real value, copied under the parameter tree's lock.

// Parses a whole preset file; an invalid tree when it cannot be read or parsed.
juce::ValueTree readPresetFile (const juce::File& file);

// Parses preset text; an invalid tree when it does not parse.
juce::ValueTree parsePresetText (const juce::String& text);

// Turns a parsed preset into the snapshot to apply: nothing (an invalid tree) when the root is
// foreign and the file does not lie inside presetsRoot. A foreign root becomes a TolvarParams
// tree with its attributes and children; isStateA is removed.
juce::ValueTree presetToSnapshot (const juce::ValueTree& loaded, bool insidePresetsRoot);

// Whether applying a preset sets bypass from the file or leaves it exactly as it is. The editor
// keeps it: a preset load must never bypass or un-bypass the plug-in, not even for one block.
enum class BypassOnLoad
{
    apply,
    keep
};

// Applies a preset file to the live settings. A root other than TolvarParams is accepted only
// for files inside presetsRoot. Returns true when the live settings were updated from the file.
bool applyPresetFile (const juce::File& file, const juce::File& presetsRoot,
                      juce::AudioProcessorValueTreeState& parameters, BypassOnLoad bypass = BypassOnLoad::apply);

// Applies an already converted snapshot: its PARAM values, or its whole state when it has none.
void applyPresetSnapshot (const juce::ValueTree& snapshot, juce::AudioProcessorValueTreeState& parameters);

// Writes a snapshot as a preset file. Returns false when the stream failed.
bool writePresetFile (const juce::ValueTree& snapshot, juce::OutputStream& out);
} // namespace tolvar
