/*
 * Switches the wet path between the standard and the HQ route and keeps the dry signal aligned
 * with whichever is heard. Each block calls setTargets first, then alignDry on the dry block, then
 * process on the wet block. The fade advances only at the end of a fading process call, so
 * alignDry and blend in one block use the same per-sample gains.
 */
#include "dsp/WetPaths.h"

#include <cstring>

namespace tolvar
{
void WetPaths::prepare (int maxBlockSize)
{
    // The dry delay is sized to the HQ route's latency, so delayed dry and HQ wet line up sample
    // for sample.
    dryDelay.prepare (hqRoute.latencySamples(), maxBlockSize);
    for (auto* scratch : { dryScratch, wetScratch })
        for (int ch = 0; ch < 2; ++ch)
            scratch[ch].assign ((size_t) maxBlockSize, 0.0f);
}

void WetPaths::restart (double newSampleRate, const ChainInputs& inputs) noexcept
{
    sampleRate = newSampleRate;
    // Fade length in samples, e.g. 48000 Hz * 0.02 s = 960.
    fade.setLength ((int) (sampleRate * fadeSeconds));
    // No fade after a restart; only the route asked for is restarted here.
    fade.jumpTo (inputs.settings.hq);
    dryDelay.reset();
    if (inputs.settings.hq)
        hqRoute.restart (sampleRate, inputs);
    else
        standard.restart (sampleRate, inputs);
}

void WetPaths::setTargets (const ChainInputs& inputs) noexcept
{
    // A new fade target restarts the incoming route before its targets are set below.
    if (fade.setTarget (inputs.settings.hq))
    {
        if (inputs.settings.hq)
            hqRoute.restart (sampleRate, inputs);
        else
            standard.restart (sampleRate, inputs);
    }

    // A route that is not heard gets no new targets; its restart sets them when it comes back.
    if (fade.standardHeard())
        standard.setTargets (inputs);
    if (fade.hqHeard())
        hqRoute.setTargets (inputs);
}

const float* const* WetPaths::alignDry (const float* const* dry, int numChannels, int numSamples) noexcept
{
    // The delay still receives the block while HQ is silent.
    if (! fade.hqHeard())
    {
        dryDelay.remember (dry, numChannels, numSamples);
        return dry;
    }

    float* delayed[] { dryScratch[0].data(), dryScratch[1].data() };
    dryDelay.process (dry, delayed, numChannels, numSamples);
    // Mid-fade the dry blends with the wet's gain: gain 0.25 gives three quarters undelayed, one
    // quarter delayed.
    if (fade.standardHeard())
        for (int ch = 0; ch < numChannels; ++ch)
            for (int i = 0; i < numSamples; ++i)
                delayed[ch][i] = dry[ch][i] + fade.gainAt (i) * (delayed[ch][i] - dry[ch][i]);

    // The returned array points into dryScratch and stays valid until the next call.
    alignedDry[0] = delayed[0];
    alignedDry[1] = delayed[1];
    return alignedDry;
}

void WetPaths::process (float* const* channels, int numChannels, int numSamples, bool resoPostDrive) noexcept
{
    if (! fade.hqHeard())
        return standard.process (channels, numChannels, numSamples, resoPostDrive);
    if (! fade.standardHeard())
        return hqRoute.process (channels, numChannels, numSamples, resoPostDrive);

    // Fading: both routes on the same input, blended sample by sample.
    float* hqBlock[] { wetScratch[0].data(), wetScratch[1].data() };
    // The standard route works in place, so the HQ route needs its own copy of the unprocessed
    // input.
    for (int ch = 0; ch < numChannels; ++ch)
        std::memcpy (hqBlock[ch], channels[ch], sizeof (float) * (size_t) numSamples);
    standard.process (channels, numChannels, numSamples, resoPostDrive);
    hqRoute.process (hqBlock, numChannels, numSamples, resoPostDrive);
    blend (channels, hqBlock, numChannels, numSamples);
    fade.advance (numSamples);
}

void WetPaths::blend (float* const* standardBlock, const float* const* hqBlock, int numChannels, int numSamples) const noexcept
{
    // Gain 0 keeps the standard output, 1 gives the HQ output.
    for (int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < numSamples; ++i)
            standardBlock[ch][i] += fade.gainAt (i) * (hqBlock[ch][i] - standardBlock[ch][i]);
}
} // namespace tolvar
