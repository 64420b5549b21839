/*
 * Plays a steady tone through the probe and skips its first half second. It then windows the next
 * 65536 output samples and takes one FFT, from which it reads both the plotted spectrum and each
 * harmonic's level, and from those the THD.
 */
#include "HarmonicSpectrum.h"

#include "Fourier.h"

#include <cmath>

namespace tolvar::render
{
namespace
{
constexpr int analysisOrder = 16; // 65536 samples: 1.4 s, 0.73 Hz per bin
constexpr double settleSeconds = 0.5;
constexpr int numHarmonics = 10;
} // namespace

ToneSpectrum measureToneSpectrum (SettingsProbe& probe, double toneFrequency)
{
    const auto size = (size_t) 1 << analysisOrder;
    const auto settle = (size_t) (settleSeconds * SettingsProbe::sampleRate);
    const auto output = probe.process (makeTone (toneFrequency, toneLevelDb, (int) (settle + size)));

    const auto window = blackmanHarris (size);
    double windowSum = 0.0, windowEnergy = 0.0;
    std::vector<float> windowed (size);
    for (size_t i = 0; i < size; ++i)
    {
        windowed[i] = (float) (output[settle + i] * window[i]);
        windowSum += window[i];
        windowEnergy += window[i] * window[i];
    }

    const auto bins = forwardTransform (windowed, analysisOrder);
    const auto binWidth = SettingsProbe::sampleRate / (double) size;
    ToneSpectrum result;
    result.toneFrequency = toneFrequency;
    // 2|X| / sum(w) scales a bin to the peak amplitude of a sine centred on it; the plot runs from
    // the first bin at or above 15 Hz to 21 kHz, below Nyquist.
    for (auto k = (size_t) std::ceil (15.0 / binWidth); k < size / 2 && (double) k * binWidth <= 21000.0; ++k)
        result.spectrum.add ((double) k * binWidth, 20.0 * std::log10 (std::max (2.0 * std::abs (bins[k]) / windowSum, 1.0e-15)));

    double harmonicPower = 0.0;
    // Stops at ten harmonics, or where the seven bins either side would come within a bin of
    // Nyquist.
    for (int h = 1; h <= numHarmonics && h * toneFrequency < SettingsProbe::sampleRate / 2 - 8 * binWidth; ++h)
    {
        const auto db = sineLevelNear (bins, h * toneFrequency, binWidth, windowEnergy);
        result.harmonicsDb.push_back (db);
        if (h > 1)
            harmonicPower += std::pow (10.0, db / 10.0);
    }
    const auto fundamental = std::pow (10.0, result.harmonicsDb.front() / 20.0);
    // The root of the summed harmonic powers over the fundamental's amplitude: fundamental at 0 dB
    // and one harmonic at -40 dB give 1%.
    result.thdPercent = 100.0 * std::sqrt (harmonicPower) / std::max (fundamental, 1.0e-15);
    return result;
}
} // namespace tolvar::render
