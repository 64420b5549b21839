#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace tolvar
{
// Per-channel peak limiter with instant attack, exponential release and a hard ceiling, crossfaded
// in by its amount. The channels are limited independently.
class Limiter
{
public:
    using Smoother = juce::SmoothedValue<float>;

    static inline const float threshold = std::pow (10.0f, -0.0005f); // -0.01 dB
    static inline const float ceiling = std::pow (10.0f, -0.00015f);  // -0.003 dB

    void reset() noexcept { gains[0] = gains[1] = 1.0f; }

    // Recomputes the release coefficient when the mode or the sample rate changed; returns true
    // and sets `coefficient` when it did.
    bool releaseChanged (int mode, float sampleRate, float& coefficient) noexcept;
    void rememberRelease (int mode, float sampleRate) noexcept;

    void process (float* const* channels, int numChannels, int numSamples, Smoother& amount, Smoother& release) noexcept;

    float gain (int channel) const noexcept { return gains[channel]; }

private:
    float gains[2] { 1.0f, 1.0f };
    int lastMode = -1;
    float lastSampleRate = 0.0f;
};
} // namespace tolvar
