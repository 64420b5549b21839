#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace tolvar::render
{
inline constexpr double demoSampleRate = 48000.0;

// A few bars of program material built into the renderer: a synth bass line, a kick on every
// beat, hi-hat noise and a snare, so the main job runs without an input file.
juce::AudioBuffer<float> makeDemoSignal();
} // namespace tolvar::render
