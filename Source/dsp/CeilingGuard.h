#pragma once

#include "dsp/ChainInputs.h"
#include "dsp/Limiter.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace tolvar
{
// The limiter's ceiling once more, at the host's rate, after the HQ route's down-sampler. The
// limiter itself runs at four times the rate, where it holds the ceiling, but the down-sampler's
// filter reshapes the peaks a little (up to about +0.6 dB on hard-driven material). This second
// limiter, in the mode the user chose, takes those overshoots back under the ceiling. Below the
// threshold, and with the limiter off, it passes every sample unchanged.
class CeilingGuard
{
public:
    // Clears the guard and sets it to the inputs' mode at once. Allocates nothing.
    void restart (double sampleRate, const ChainInputs& inputs) noexcept;

    // At the start of each block.
    void setTargets (const ChainInputs& inputs) noexcept;

    void process (float* const* channels, int numChannels, int numSamples) noexcept;

    // As process, but a block that process would pass unchanged (nothing above the threshold and no
    // gain reduction left) stays as it is without the work per sample, its signed zeros included.
    void processWhereNeeded (float* const* channels, int numChannels, int numSamples) noexcept;

private:
    Limiter limiter;
    juce::SmoothedValue<float> amount, release;
    double sampleRate = 44100.0;
};
} // namespace tolvar
