#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace tolvar
{
// Tells the host every parameter's value, changed or not, after the host restored a state.
//
// A host's copy of a value can differ from the plug-in's without any change being reported: it
// may hold a raw value that the parameter reads as the same setting (0.58 on a switch that is on)
// or one it sent and the plug-in has not yet reported back (JUCE's LV2 wrapper reports values only
// when they change). Each parameter is first set to the exact form of the value the parameter tree
// holds, then announced to every listener, the plug-in wrapper included.
void announceAllParameterValues (juce::AudioProcessorValueTreeState& parameters);
} // namespace tolvar
