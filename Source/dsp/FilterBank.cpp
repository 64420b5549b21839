/*
 * Designs the wet path's shared coefficient sets and decides when the dynamic ones are redesigned.
 * The constructor makes every set pass-through. runAtMultipleOfDesignRate stores the rate factor
 * and chooses which sets keep double precision; designSet reads that factor, so designs made
 * before a factor change use the old one. designStatic covers the fixed high-passes and the top
 * low-pass. designDynamic follows the ten FilterInputs, and FilterUpdater calls it only when a
 * cached input has moved past its threshold.
 */
#include "dsp/FilterBank.h"

#include "dsp/ControlTargets.h"

#include <cmath>

namespace tolvar
{
FilterBank::FilterBank()
{
    for (auto* set : allSets())
        set->makePassThrough();
}

// The array's size must match the number of sets listed, or a set would escape the constructor's
// pass-through and the precision choice.
std::array<CoefficientSet*, 11> FilterBank::allSets() noexcept
{
    return { &hp20, &hp12, &topLowPass, &lowBandPass, &lowResonantHighPass, &lowPeak,
             &hiBandPass, &gritBandPass, &gritHp12, &gritHighPass, &gritLowPass };
}

void FilterBank::runAtMultipleOfDesignRate (int factor) noexcept
{
    // A factor of 1 clears designInDouble on every set, so each one goes back to float.
    rateFactor = factor;
    // The top low-pass, at 20 kHz, keeps its poles far from 1 at any rate: float serves it.
    for (auto* set : allSets())
        set->designInDouble = factor > 1 && set != &topLowPass;
}

template <typename Design>
void FilterBank::designSet (CoefficientSet& set, Design&& makeAtDesignRate) noexcept
{
    // designCarried takes the design made at the design rate and carries it to rateFactor times
    // that rate.
    if (rateFactor == 1)
        set.design (makeAtDesignRate);
    else
        set.designCarried (makeAtDesignRate, (double) rateFactor);
}

void FilterBank::designStatic (double runningRate) noexcept
{
    // For example, running at 176400 Hz with a factor of 4 designs at 44100 Hz.
    const auto sampleRate = runningRate / rateFactor;
    designSet (hp20, [&] (auto t) { return designs::highPass<decltype (t)> (sampleRate, 20.0, 0.7); });
    designSet (hp12, [&] (auto t) { return designs::highPass<decltype (t)> (sampleRate, 12.0, 0.707); });
    designSet (gritHp12, [&] (auto t) { return designs::highPass<decltype (t)> (sampleRate, 12.0, 0.707); });
    // At 44100 Hz, 0.49 * 44100 = 21609 gives 20000 Hz; at 32000 Hz it gives 15680 Hz. This set is
    // always designed at the running rate, bypassing designSet.
    const auto topFrequency = std::min (0.49 * runningRate, 20000.0);
    topLowPass.design ([&] (auto t) { return designs::lowPass<decltype (t)> (runningRate, topFrequency, 0.7); });
}

float gritFrequency (float gritFreqLimit, float lowFrequency, float sampleRate) noexcept
{
    // For example, a limit of 120, LOW at 80 and a rate of 48000 give 80 Hz; LOW at 5 gives 10 Hz.
    return std::max (10.0f, std::min ({ gritFreqLimit, lowFrequency, sampleRate / 4.0f }));
}

void FilterBank::designDynamic (const FilterInputs& in) noexcept
{
    const auto designRate = in.sampleRate / (float) rateFactor;
    const double sr = designRate;
    // At a 48000 Hz design rate this caps frequencies at 21600 Hz.
    const auto nyquistLimit = 0.45f * designRate;

    // LOW band-pass, HI band-pass, LOW resonant high-pass, LOW peak, then the grit sets.
    const auto lowF = juce::jlimit (10.0f, nyquistLimit, in.lowFrequency);
    const auto bandQ = targets::lowBandPassQ (in.lowDriveDb);
    designSet (lowBandPass, [&] (auto t) { return designs::bandPass<decltype (t)> (sr, lowF, bandQ); });

    const auto hiF = juce::jlimit (20.0f, nyquistLimit, in.hiFrequency);
    const auto hiQ = juce::jlimit (0.23f, 2.3f, in.hiQ);
    const double runningRate = in.sampleRate;
    // Designed at the running rate even on the HQ route, so its centre stays where it is set.
    hiBandPass.design ([&] (auto t) { return designs::bandPass<decltype (t)> (runningRate, hiF, hiQ); });

    const auto resonanceQ = juce::jlimit (0.707f, 20.0f, in.lowResonanceQ);
    designSet (lowResonantHighPass, [&] (auto t) { return designs::highPass<decltype (t)> (sr, lowF, resonanceQ); });

    // Negative dB gives a flat gain of 1; +3 dB gives about 1.413, and anything above +6 dB is
    // held at 1.995.
    const auto peakGain = in.lowPeakDb < 0.0f ? 1.0f : std::pow (10.0f, std::min (in.lowPeakDb, 6.0f) / 20.0f);
    designSet (lowPeak, [&] (auto t) { return designs::peak<decltype (t)> (sr, lowF, 1.0, peakGain); });

    // Uses the raw LOW frequency, not lowF; gritFrequency applies its own 10 Hz floor and
    // quarter-rate ceiling.
    const auto gritF = gritFrequency (in.gritFreqLimit, in.lowFrequency, designRate);
    // For example, gritF 80 with ratios 0.5 and 1.5 gives a 40 Hz high-pass and a 120 Hz low-pass,
    // which the 140 Hz floor raises to 140.
    const auto gritHighF = juce::jlimit (30.0f, nyquistLimit, in.gritHighPassRatio * gritF);
    const auto gritLowF = juce::jlimit (140.0f, nyquistLimit, in.gritLowPassRatio * gritF);
    designSet (gritBandPass, [&] (auto t) { return designs::bandPass<decltype (t)> (sr, gritF, 1.2); });
    designSet (gritHighPass, [&] (auto t) { return designs::highPass<decltype (t)> (sr, gritHighF, 0.707); });
    designSet (gritLowPass, [&] (auto t) { return designs::lowPass<decltype (t)> (sr, gritLowF, 0.707); });
}

void FilterUpdater::invalidate() noexcept { valid = false; }

bool FilterUpdater::needsUpdate (const FilterInputs& in) const noexcept
{
    if (! valid)
        return true;

    const auto moved = [] (float cached, float now, float threshold)
    {
        // A non-finite value on either side counts as moved, so a NaN input forces a redesign on
        // every call.
        if (! std::isfinite (cached) || ! std::isfinite (now))
            return true;
        return std::abs (now - cached) > threshold;
    };

    return moved (cache.sampleRate, in.sampleRate, 0.5f)
        || moved (cache.lowFrequency, in.lowFrequency, 0.05f)
        || moved (cache.lowDriveDb, in.lowDriveDb, 0.01f)
        || moved (cache.lowResonanceQ, in.lowResonanceQ, 0.005f)
        || moved (cache.lowPeakDb, in.lowPeakDb, 0.01f)
        || moved (cache.hiFrequency, in.hiFrequency, 0.1f)
        || moved (cache.hiQ, in.hiQ, 0.005f)
        || moved (cache.gritFreqLimit, in.gritFreqLimit, 0.1f)
        || moved (cache.gritHighPassRatio, in.gritHighPassRatio, 0.0005f)
        || moved (cache.gritLowPassRatio, in.gritLowPassRatio, 0.0005f);
}

bool FilterUpdater::update (const FilterInputs& in, FilterBank& bank) noexcept
{
    if (! needsUpdate (in))
        return false;

    // The cache is stored before designing, so the next call compares against the inputs actually
    // designed.
    cache = in;
    valid = true;
    ++redesigns;
    bank.designDynamic (in);
    return true;
}
} // namespace tolvar
