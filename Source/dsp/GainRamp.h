#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace tolvar
{
// Multiplies by a gain that moves linearly from start to end over the block, as JUCE's
// AudioBuffer::applyGainRamp does it.
inline void applyGainRamp (float* const* channels, int numChannels, int numSamples, float start, float end) noexcept
{
    juce::AudioBuffer<float> view (channels, numChannels, numSamples);
    for (int ch = 0; ch < numChannels; ++ch)
        view.applyGainRamp (ch, 0, numSamples, start, end);
}
} // namespace tolvar
