#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace tolvar
{
// A range that is linear from start to centre over the lower half of the normalised range and
// logarithmic from centre to end over the upper half, so the centre sits at 0.5.
juce::NormalisableRange<float> centredFrequencyRange (float start, float end, float centre);

// The eighteen host parameters in three groups, in host order.
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

// "Phase Flip": texts "Flipped 180" / "Off"; any text containing "flip" (any case) or "180" is on.
bool parsePolarityText (const juce::String& text);
} // namespace tolvar
