#pragma once

#include <juce_dsp/juce_dsp.h>

namespace tolvar
{
// Delays the wet signal by up to 6 ms (linear interpolation) and sets its polarity, so that its
// phase can be aligned with the dry signal. No latency is reported for it.
class WetDelay
{
public:
    using Smoother = juce::SmoothedValue<float>;

    void prepare (double sampleRate, int maxBlockSize);
    void reset() noexcept { line.reset(); }

    int maxDelaySamples() const noexcept { return maxDelay; }

    void process (float* const* channels, int numChannels, int numSamples, Smoother& polarity, Smoother& delay) noexcept;

private:
    static bool isNeutral (const Smoother& polarity, const Smoother& delay) noexcept;

    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear> line;
    int maxDelay = 0;
};
} // namespace tolvar
