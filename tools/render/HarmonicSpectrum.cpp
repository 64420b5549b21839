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

// The seven-term Blackman-Harris window: side lobes below -180 dB, so that the skirt of the tone
// never hides a harmonic or the noise floor.
std::vector<double> blackmanHarris (size_t size)
{
    constexpr double a[] { 0.27105140069342, 0.43329793923448, 0.21812299954311, 0.06592544638803,
                           0.01081174209837, 0.00077658482522, 0.00001388721735 };
    std::vector<double> window (size);
    const auto step = juce::MathConstants<double>::twoPi / (double) size;
    for (size_t i = 0; i < size; ++i)
    {
        double w = 0.0;
        for (size_t term = 0; term < std::size (a); ++term)
            w += (term % 2 == 0 ? a[term] : -a[term]) * std::cos ((double) term * step * (double) i);
        window[i] = w;
    }
    return window;
}

// The peak level of a sine near a frequency, from the energy of the window's main lobe (seven
// bins each side): unlike the highest bin, it does not depend on where the sine falls between
// bins. Parseval: one side of the spectrum holds N * A^2 / 4 * sum(w^2).
double sineLevelNear (const ComplexSpectrum& bins, double frequency, double binWidth, double windowEnergy)
{
    const auto centre = (long) std::lround (frequency / binWidth);
    double energy = 0.0;
    for (auto k = std::max (1L, centre - 7); k <= std::min ((long) bins.size() / 2 - 1, centre + 7); ++k)
        energy += std::norm (bins[(size_t) k]);
    const auto amplitude = std::sqrt (4.0 * energy / ((double) bins.size() * windowEnergy));
    return 20.0 * std::log10 (std::max (amplitude, 1.0e-15));
}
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
    for (auto k = (size_t) std::ceil (15.0 / binWidth); k < size / 2 && (double) k * binWidth <= 21000.0; ++k)
        result.spectrum.add ((double) k * binWidth, 20.0 * std::log10 (std::max (2.0 * std::abs (bins[k]) / windowSum, 1.0e-15)));

    double harmonicPower = 0.0;
    for (int h = 1; h <= numHarmonics && h * toneFrequency < SettingsProbe::sampleRate / 2 - 8 * binWidth; ++h)
    {
        const auto db = sineLevelNear (bins, h * toneFrequency, binWidth, windowEnergy);
        result.harmonicsDb.push_back (db);
        if (h > 1)
            harmonicPower += std::pow (10.0, db / 10.0);
    }
    const auto fundamental = std::pow (10.0, result.harmonicsDb.front() / 20.0);
    result.thdPercent = 100.0 * std::sqrt (harmonicPower) / std::max (fundamental, 1.0e-15);
    return result;
}
} // namespace tolvar::render
