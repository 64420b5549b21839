#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The settings snapshot: a TolvarParams tree with one PARAM (id, real value) per parameter.
// Preset files, the A/B slots, the host state and the state clipboard all hold one.
namespace tolvar
{
namespace tags
{
inline const juce::Identifier params { "TolvarParams" };
inline const juce::Identifier param { "PARAM" };
inline const juce::Identifier id { "id" };
inline const juce::Identifier value { "value" };
inline const juce::Identifier isStateA { "isStateA" };
} // namespace tags

// A detached TolvarParams tree holding every parameter's current real value. Every parameter's
// PARAM carries a value, even one the tree has not flushed yet.
juce::ValueTree takeSnapshot (juce::AudioProcessorValueTreeState& parameters);

// Removes what belongs to the live plug-in rather than to a setting: the legacy isStateA
// attribute and every bypassOn PARAM.
void stripSlotFields (juce::ValueTree& snapshot);

// Replaces the incoming snapshot's bypass entries by a copy of the live one, so that loading the
// incoming snapshot leaves bypass as it is.
void carryBypass (const juce::ValueTree& live, juce::ValueTree& incoming);

// Every PARAM, at any depth, that names a parameter gets that parameter's default real value.
void setSnapshotToDefaults (juce::ValueTree& snapshot, juce::AudioProcessorValueTreeState& parameters);

// Sets every PARAM (at any depth, in document order) that names a parameter and carries a usable
// value. True when at least one such PARAM was found, whether or not its value differed.
bool applyParamValues (const juce::ValueTree& snapshot, juce::AudioProcessorValueTreeState& parameters);

// The real value the snapshot holds for a parameter: its first PARAM with that id (in document order)
// that carries a usable number; nothing when it holds none.
std::optional<float> realValueIn (const juce::ValueTree& snapshot, const juce::String& paramId);

// Makes the snapshot the parameter tree's whole state. Parameters it does not describe, or
// describes without a finite value, keep their current values.
void replaceLiveState (juce::ValueTree snapshot, juce::AudioProcessorValueTreeState& parameters);
} // namespace tolvar
