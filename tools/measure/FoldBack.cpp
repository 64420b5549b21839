/*
 * Finds the strongest inharmonic spectral component of a signal relative to its fundamental. The
 * samples are trimmed to the largest power-of-two length, windowed and transformed. Every bin
 * below half the transform size that lies outside the guard around each harmonic is scanned for
 * the largest magnitude. Both levels come from render::sineLevelNear, and their difference is
 * returned with the component's frequency.
 */
#include "FoldBack.h"

#include "Fourier.h"

#include <cmath>

namespace tolvar::measure
{
namespace
{
// True when the bin lies within harmonicGuardBins bins of the nearest multiple of the tone, with
// DC counted as multiple zero. For 131072 samples at 48 kHz a bin is about 0.37 Hz, so bins within
// about 5.9 Hz of a harmonic are skipped.
bool nearHarmonic (size_t bin, double binWidth, double toneFrequency)
{
    const auto frequency = (double) bin * binWidth;
    const auto nearest = std::round (frequency / toneFrequency) * toneFrequency;
    return std::abs (frequency - nearest) < harmonicGuardBins * binWidth;
}
} // namespace

FoldBack measureFoldBack (const std::vector<float>& samples, double sampleRate, double toneFrequency)
{
    auto order = render::orderFor (samples.size());
    // The order is stepped down when its power of two would exceed the sample count, so only real
    // samples are read.
    if (((size_t) 1 << order) > samples.size())
        --order;
    const auto size = (size_t) 1 << order;

    const auto window = render::blackmanHarris (size);
    double windowEnergy = 0.0;
    std::vector<float> windowed (size);
    for (size_t i = 0; i < size; ++i)
    {
        windowed[i] = (float) (samples[i] * window[i]);
        // The sum of squared window values is passed, together with the bins, to each
        // sineLevelNear call.
        windowEnergy += window[i] * window[i];
    }
    const auto bins = render::forwardTransform (windowed, order);
    const auto binWidth = sampleRate / (double) size;

    // The strongest bin away from every harmonic; its level from the energy of its main lobe.
    size_t strongest = 0;
    float strongestMagnitude = -1.0f;
    // The scan starts at bin 1 and stops below size / 2. Any bin outside the guard beats the
    // starting magnitude of -1. If every bin is near a harmonic, strongest stays 0 and the level
    // is taken at 0 Hz.
    for (size_t k = 1; k < size / 2; ++k)
        if (! nearHarmonic (k, binWidth, toneFrequency) && std::abs (bins[k]) > strongestMagnitude)
        {
            strongestMagnitude = std::abs (bins[k]);
            strongest = k;
        }

    const auto fundamental = render::sineLevelNear (bins, toneFrequency, binWidth, windowEnergy);
    const auto frequency = (double) strongest * binWidth;
    return { render::sineLevelNear (bins, frequency, binWidth, windowEnergy) - fundamental, frequency };
}
} // namespace tolvar::measure
