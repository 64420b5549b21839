#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace tolvar
{
// Per-channel peak limiter with instant attack, exponential release and a hard ceiling, crossfaded
// in by its amount. The channels are limited independently.
//
// The gain g is kept as its distance from unity, a = 1 - g. The recursion is the same,
//   attack: g = r;   release: g = r (1 - F) + F g   <=>   a = (1 - r)(1 - F) + F a,
// but in float the second form lets the release reach unity: near 1 a float g has steps of
// 6e-8, smaller than the release increment (1 - F)(1 - g) only while 1 - g > 2e-4, so g computed
// directly stalls about 2e-4 below 1 (-0.0017 dB on every quiet sample while the limiter is on).
class Limiter
{
public:
    using Smoother = juce::SmoothedValue<float>;

    static inline const float threshold = std::pow (10.0f, -0.0005f); // theta, -0.01 dB
    static inline const float ceiling = std::pow (10.0f, -0.00015f);  // c, -0.003 dB

    void reset() noexcept { attenuation[0] = attenuation[1] = 0.0f; }

    // Recomputes the release coefficient when the mode or the sample rate changed; returns true
    // and sets `coefficient` when it did.
    bool releaseChanged (int mode, float sampleRate, float& coefficient) noexcept;
    void rememberRelease (int mode, float sampleRate) noexcept;

    void process (float* const* channels, int numChannels, int numSamples, Smoother& amount, Smoother& release) noexcept;

    float gain (int channel) const noexcept { return 1.0f - attenuation[channel]; }

    // No gain reduction left on either channel.
    bool isReleased() const noexcept { return attenuation[0] == 0.0f && attenuation[1] == 0.0f; }

private:
    float attenuation[2] { 0.0f, 0.0f };
    int lastMode = -1;
    float lastSampleRate = 0.0f;
};
} // namespace tolvar
