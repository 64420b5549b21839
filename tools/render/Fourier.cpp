#include "Fourier.h"

#include <juce_dsp/juce_dsp.h>

namespace tolvar::render
{
ComplexSpectrum forwardTransform (const std::vector<float>& samples, int order)
{
    const auto size = (size_t) 1 << order;
    jassert (samples.size() <= size);
    ComplexSpectrum in (size), out (size);
    for (size_t i = 0; i < samples.size(); ++i)
        in[i] = samples[i];
    juce::dsp::FFT (order).perform (in.data(), out.data(), false);
    return out;
}

std::vector<float> inverseTransform (const ComplexSpectrum& spectrum)
{
    const auto order = orderFor (spectrum.size());
    ComplexSpectrum out (spectrum.size());
    juce::dsp::FFT (order).perform (spectrum.data(), out.data(), true);
    std::vector<float> real (out.size());
    for (size_t i = 0; i < out.size(); ++i)
        real[i] = out[i].real();
    return real;
}

int orderFor (size_t n)
{
    int order = 0;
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
