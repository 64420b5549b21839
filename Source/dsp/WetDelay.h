#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

namespace tolvar
{
// Delays the wet signal by up to 6 ms and sets its polarity, so that its phase can be aligned
// with the dry signal. No latency is reported for it.
//
// The delay is the arithmetic of JUCE's DelayLine<float, Linear> (push, then pop with the delay
// D: x_j + (D - j)(x_(j+1) - x_j), j = floor(D), x_0 the sample just pushed), bit for bit, on a
// ring buffer per channel whose length is a power of two, so that the positions wrap with a mask
// instead of a division. The buffers are made once, long enough for the longest delay at any
// sample rate, so that preparing never allocates.
class WetDelay
{
public:
    using Smoother = juce::SmoothedValue<float>;

    WetDelay();

    void prepare (double sampleRate, int maxBlockSize) noexcept;
    void reset() noexcept;

    int maxDelaySamples() const noexcept { return maxDelay; }

    void process (float* const* channels, int numChannels, int numSamples, Smoother& polarity, Smoother& delay) noexcept;

private:
    static bool isNeutral (const Smoother& polarity, const Smoother& delay) noexcept;

    std::vector<float> buffers[2];
    int writePositions[2] { 0, 0 };
    int mask = 0;
    int maxDelay = 0;
};
} // namespace tolvar
