#pragma once

#include "dsp/OversampledWet.h"
#include "dsp/RouteFade.h"
#include "dsp/WetStages.h"
#include "dsp/WholeSampleDelay.h"

#include <vector>

namespace tolvar
{
// The wet path's two routes through the saturating stages: the standard one at the host's rate,
// and the HQ one at four times it (OversampledWet), which comes out late by its latency. With HQ
// on, the dry signal is delayed by the same whole number of samples, so that dry and wet stay
// aligned at every mix, and the phase-alignment delay after the stages keeps its meaning.
//
// A change of the HQ setting crossfades the wet and the dry signal together over fadeSeconds,
// the incoming route restarted from silence; a route that is not heard does not run. Both routes
// are made up front, so switching allocates nothing.
class WetPaths
{
public:
    static constexpr double fadeSeconds = 0.02;

    // Allocates the buffers for blocks of up to maxBlockSize samples.
    void prepare (int maxBlockSize);

    // Clears everything and starts the route the inputs ask for, without a fade. Allocates nothing.
    void restart (double sampleRate, const ChainInputs& inputs) noexcept;

    // At the start of each block: the routes' targets and the route the inputs ask for.
    void setTargets (const ChainInputs& inputs) noexcept;

    // What the mixer takes as the dry signal of the coming block: the block itself with HQ off,
    // delayed by the HQ latency with it on, a blend of the two while fading.
    const float* const* alignDry (const float* const* dry, int numChannels, int numSamples) noexcept;

    // The saturating stages on the wet block, in place.
    void process (float* const* channels, int numChannels, int numSamples, bool resoPostDrive) noexcept;

    int latencySamples (bool hq) const noexcept { return hq ? hqRoute.latencySamples() : 0; }

    const WetStages& getStandardStages() const noexcept { return standard; }
    const OversampledWet& getHqRoute() const noexcept { return hqRoute; }
    const RouteFade& getFade() const noexcept { return fade; }

private:
    void blend (float* const* standardBlock, const float* const* hqBlock, int numChannels, int numSamples) const noexcept;

    double sampleRate = 0.0;
    WetStages standard;
    OversampledWet hqRoute;
    RouteFade fade;
    WholeSampleDelay dryDelay;
    std::vector<float> dryScratch[2], wetScratch[2];
    const float* alignedDry[2] {};
};
} // namespace tolvar
