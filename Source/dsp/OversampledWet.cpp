/*
 * Runs the wet stages between up- and down-sampling in place on the host's buffers, piece by
 * piece, then holds the ceiling once over the whole block at the host's rate.
 */
#include "dsp/OversampledWet.h"

namespace tolvar
{
void OversampledWet::restart (double hostSampleRate, const ChainInputs& inputs) noexcept
{
    oversampler.reset();
    stages.restart (hostSampleRate, inputs);
    guard.restart (hostSampleRate, inputs);
}

void OversampledWet::process (float* const* channels, int numChannels, int numSamples, bool resoPostDrive) noexcept
{
    float* high[] { raised[0].data(), raised[1].data() };
    const float* highIn[] { raised[0].data(), raised[1].data() };

    // No piece is longer than piece host samples, so the raised buffers of piece * factor frames
    // always hold its up-sampled frames.
    for (int start = 0; start < numSamples; start += piece)
    {
        const auto length = std::min (piece, numSamples - start);
        float* part[] { channels[0] + start, numChannels > 1 ? channels[1] + start : nullptr };
        const float* partIn[] { part[0], part[1] };

        oversampler.upsample (partIn, numChannels, length, high);
        stages.process (high, numChannels, length * factor, resoPostDrive);
        oversampler.downsample (highIn, numChannels, length, part);
    }

    guard.process (channels, numChannels, numSamples);
}
} // namespace tolvar
