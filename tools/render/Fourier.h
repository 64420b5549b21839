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

// The seven-term Blackman-Harris window: side lobes below -180 dB, so that the skirt of a tone
// never hides a harmonic or the noise floor. Its main lobe spans seven bins on each side.
std::vector<double> blackmanHarris (size_t size);

// The peak level in dB of a sine near a frequency, in the spectrum of a signal windowed with a
// window of energy sum(w^2), from the energy of the window's main lobe (seven bins each side):
// unlike the highest bin, it does not depend on where the sine falls between bins.
double sineLevelNear (const ComplexSpectrum& bins, double frequency, double binWidth, double windowEnergy);

// The smallest order with 2^order >= n.
int orderFor (size_t n);

// Frequencies from low to high, evenly spaced on a log axis, both ends included.
std::vector<double> logSpacedFrequencies (double low, double high, int count);
} // namespace tolvar::render
