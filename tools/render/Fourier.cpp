/*
 * Thin helpers over juce::dsp::FFT for the measurements: zero-padded forward and inverse
 * transforms, a window, a level estimate from the bins around a frequency, and the sizing of
 * transforms and frequency grids.
 */
#include "Fourier.h"

#include <juce_dsp/juce_dsp.h>

namespace tolvar::render
{
ComplexSpectrum forwardTransform (const std::vector<float>& samples, int order)
{
    const auto size = (size_t) 1 << order;
    // Checked only in debug builds: samples must fit in 2^order.
    jassert (samples.size() <= size);
    ComplexSpectrum in (size), out (size);
    for (size_t i = 0; i < samples.size(); ++i)
        in[i] = samples[i];
    juce::dsp::FFT (order).perform (in.data(), out.data(), false);
    return out;
}

std::vector<float> inverseTransform (const ComplexSpectrum& spectrum)
{
    // The size must be a power of two, as forwardTransform returns, since orderFor rounds up.
    const auto order = orderFor (spectrum.size());
    ComplexSpectrum out (spectrum.size());
    juce::dsp::FFT (order).perform (spectrum.data(), out.data(), true);
    std::vector<float> real (out.size());
    for (size_t i = 0; i < out.size(); ++i)
        real[i] = out[i].real();
    return real;
}

std::vector<double> blackmanHarris (size_t size)
{
    constexpr double a[] { 0.27105140069342, 0.43329793923448, 0.21812299954311, 0.06592544638803,
                           0.01081174209837, 0.00077658482522, 0.00001388721735 };
    std::vector<double> window (size);
    // Dividing by size rather than size - 1 gives the periodic form of the window.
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

// Parseval: one side of the spectrum holds N * A^2 / 4 * sum(w^2).
double sineLevelNear (const ComplexSpectrum& bins, double frequency, double binWidth, double windowEnergy)
{
    const auto centre = (long) std::lround (frequency / binWidth);
    double energy = 0.0;
    // Bins 0 and N/2 are never summed, so near DC or Nyquist fewer than fifteen bins count.
    for (auto k = std::max (1L, centre - 7); k <= std::min ((long) bins.size() / 2 - 1, centre + 7); ++k)
        energy += std::norm (bins[(size_t) k]);
    const auto amplitude = std::sqrt (4.0 * energy / ((double) bins.size() * windowEnergy));
    return 20.0 * std::log10 (std::max (amplitude, 1.0e-15));
}

int orderFor (size_t n)
{
    int order = 0;
    // n = 1000 gives 10 (1024); n = 1 and n = 0 give 0.
    while (((size_t) 1 << order) < n)
        ++order;
    return order;
}

std::vector<double> logSpacedFrequencies (double low, double high, int count)
{
    std::vector<double> frequencies ((size_t) count);
    for (int i = 0; i < count; ++i)
        frequencies[(size_t) i] = low * std::pow (high / low, (double) i / (count - 1));
    return frequencies;
}
} // namespace tolvar::render
