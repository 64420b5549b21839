/*
 * Runs a second Limiter at the host's rate, driven by two smoothed controls: an on/off amount and
 * a release coefficient. Call restart before the first block; it clears the limiter and jumps both
 * ramps to the mode's values. setTargets then moves them at each block's start.
 */
#include "dsp/CeilingGuard.h"

#include "dsp/ControlTargets.h"

namespace tolvar
{
void CeilingGuard::restart (double newSampleRate, const ChainInputs& inputs) noexcept
{
    sampleRate = newSampleRate;
    limiter.reset();

    // The same ramps as the limiter of the wet stages.
    amount.reset (sampleRate, (double) 0.023f);
    release.reset (sampleRate, (double) 0.023f);

    const auto mode = targets::limiterModeIndex (inputs.params.clipMode);
    limiter.rememberRelease (mode, (float) sampleRate);
    // Jumping instead of ramping lets the first block start at the chosen mode.
    amount.setCurrentAndTargetValue (targets::limiterAmount (inputs.params.clipMode));
    release.setCurrentAndTargetValue (targets::limiterReleaseCoefficient (mode, (float) sampleRate));
}

void CeilingGuard::setTargets (const ChainInputs& inputs) noexcept
{
    amount.setTargetValue (targets::limiterAmount (inputs.params.clipMode));

    float coefficient = 0.0f;
    // Only when releaseChanged returns true does the release ramp get a new target, taken from the
    // coefficient it writes.
    if (limiter.releaseChanged (targets::limiterModeIndex (inputs.params.clipMode), (float) sampleRate, coefficient))
        release.setTargetValue (coefficient);
}

void CeilingGuard::process (float* const* channels, int numChannels, int numSamples) noexcept
{
    limiter.process (channels, numChannels, numSamples, amount, release);
}

void CeilingGuard::processWhereNeeded (float* const* channels, int numChannels, int numSamples) noexcept
{
    if (limiter.isReleased())
    {
        float peak = 0.0f;
        for (int ch = 0; ch < numChannels; ++ch)
        {
            const auto range = juce::FloatVectorOperations::findMinAndMax (channels[ch], numSamples);
            // Peak of magnitudes: a channel spanning -0.9..0.5 gives 0.9.
            peak = std::max ({ peak, -range.getStart(), range.getEnd() });
        }
        if (peak <= Limiter::threshold)
        {
            // Skipping keeps both ramps in step with time, as if process had run the block.
            amount.skip (numSamples);
            release.skip (numSamples);
            return;
        }
    }
    process (channels, numChannels, numSamples);
}
} // namespace tolvar
