#pragma once

#include "dsp/CeilingGuard.h"
#include "dsp/Oversampler.h"
#include "dsp/WetStages.h"

#include <array>

namespace tolvar
{
// The HQ route of the wet path: the wet stages at four times the host's rate, between the
// up-sampler and the down-sampler, so that the harmonics the drive stages make above half the
// host's rate are filtered away instead of folding back, then the limiter's ceiling held once more
// at the host's rate (CeilingGuard). Its output is late by latencySamples().
//
// It works through the block in short pieces, so its buffers at the raised rate are small, fixed
// and never allocated.
class OversampledWet
{
public:
    static constexpr int factor = Oversampler::factor;

    int latencySamples() const noexcept { return oversampler.latencySamples(); }

    // Clears the filters and starts the stages at factor times the host's rate. Allocates nothing.
    void restart (double hostSampleRate, const ChainInputs& inputs) noexcept;

    void setTargets (const ChainInputs& inputs) noexcept
    {
        stages.setTargets (inputs);
        guard.setTargets (inputs);
    }

    // In place, on one or two channels; non-finite samples must have been replaced before.
    void process (float* const* channels, int numChannels, int numSamples, bool resoPostDrive) noexcept;

    const WetStages& getStages() const noexcept { return stages; }

private:
    static constexpr int piece = Oversampler::maxPiece; // host samples per pass

    Oversampler oversampler;
    WetStages stages { factor };
    CeilingGuard guard;
    std::array<std::array<float, piece * factor>, 2> raised {};
};
} // namespace tolvar
