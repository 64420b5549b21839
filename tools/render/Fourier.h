#pragma once

#include <complex>
#include <vector>

namespace tolvar::render
{
using ComplexSpectrum = std::vector<std::complex<float>>;

// The discrete Fourier transform of real samples, zero-padded to 2^order points.
ComplexSpectrum forwardTransform (const std::vector<float>& samples, int order);

// The real part of the inverse transform, scaled by 1 / N.
std::vector<float> inverseTransform (const ComplexSpectrum& spectrum);

// The smallest order with 2^order >= n.
int orderFor (size_t n);

// Frequencies from low to high, evenly spaced on a log axis, both ends included.
std::vector<double> logSpacedFrequencies (double low, double high, int count);
} // namespace tolvar::render
