#include "FrequencyResponse.h"

#include "Fourier.h"

#include <cmath>

namespace tolvar::render
{
namespace
{
constexpr double sweepStart = 5.0, sweepEnd = 22000.0; // wider than the plot, for clean edges
constexpr double sweepSeconds = 3.0, tailSeconds = 0.75;
constexpr size_t impulseLength = 32768; // 0.68 s: long enough for the LOW band's ringing
constexpr size_t preRoll = 8192;        // 0.17 s; the second harmonic lies 0.25 s ahead
constexpr int plotPoints = 480;
constexpr double pi = juce::MathConstants<double>::pi;

std::vector<float> makeSweep()
{
    const auto fs = SettingsProbe::sampleRate;
    const auto length = (size_t) (sweepSeconds * fs);
    const auto rate = std::log (sweepEnd / sweepStart);
    const auto amplitude = juce::Decibels::decibelsToGain (sweepLevelDb);
    const auto fadeIn = 0.02 * fs, fadeOut = 0.005 * fs;

    std::vector<float> sweep (length + (size_t) (tailSeconds * fs), 0.0f);
    for (size_t i = 0; i < length; ++i)
    {
        const auto t = (double) i / fs;
        const auto phase = 2.0 * pi * sweepStart * sweepSeconds / rate * (std::exp (t * rate / sweepSeconds) - 1.0);
        const auto fromEnd = (double) (length - 1 - i);
        const auto fade = std::min ({ 1.0, 0.5 - 0.5 * std::cos (pi * std::min (1.0, (double) i / fadeIn)),
                                      0.5 - 0.5 * std::cos (pi * std::min (1.0, fromEnd / fadeOut)) });
        sweep[i] = (float) (amplitude * fade * std::sin (phase));
    }
    return sweep;
}

// Dividing by the sweep's spectrum only holds where the sweep has energy: the weight tapers to
// zero outside the plotted range, between the sweep's ends and 20 Hz and 20 kHz.
double bandWeight (double frequency)
{
    auto ramp = [] (double from, double to, double f) {
        const auto t = juce::jlimit (0.0, 1.0, (f - from) / (to - from));
        return 0.5 - 0.5 * std::cos (pi * t);
    };
    return ramp (sweepStart, 15.0, frequency) * ramp (sweepEnd, 20500.0, frequency);
}

// The impulse response from a little before time zero (the band limit rings on both sides) to
// impulseLength after it. The harmonics, which lie further ahead, are left out.
std::vector<float> impulseResponse (const std::vector<float>& sweep, const std::vector<float>& response)
{
    const auto order = orderFor (sweep.size());
    const auto x = forwardTransform (sweep, order);
    auto y = forwardTransform (response, order);
    const auto size = y.size();

    for (size_t k = 0; k < size; ++k)
    {
        const auto bin = std::min (k, size - k);
        const auto weight = bandWeight ((double) bin * SettingsProbe::sampleRate / (double) size);
        y[k] = weight > 0.0 && std::norm (x[k]) > 0.0f ? y[k] / x[k] * (float) weight : std::complex<float> {};
    }
    const auto full = inverseTransform (y);

    std::vector<float> impulse (preRoll + impulseLength);
    for (size_t i = 0; i < impulse.size(); ++i)
        impulse[i] = full[(i + size - preRoll) % size];

    // Half-Hann fades over the first half of the pre-roll and the last quarter of the response.
    auto fade = [&] (size_t from, size_t length, bool in) {
        for (size_t i = 0; i < length; ++i)
        {
            const auto t = (double) i / (double) length;
            impulse[from + i] *= (float) (0.5 - 0.5 * std::cos (pi * (in ? t : 1.0 - t)));
        }
    };
    fade (0, preRoll / 2, true);
    fade (impulse.size() - impulseLength / 4, impulseLength / 4, false);
    return impulse;
}

// The gain in dB at each frequency: the power of the transfer function averaged over 1/24 octave.
Curve smoothedGain (const std::vector<float>& impulse, int order)
{
    const auto spectrum = forwardTransform (impulse, order);
    const auto binWidth = SettingsProbe::sampleRate / (double) spectrum.size();
    Curve curve;
    for (auto f : logSpacedFrequencies (20.0, 20000.0, plotPoints))
    {
        const auto first = (size_t) std::floor (f * std::pow (2.0, -1.0 / 48.0) / binWidth);
        const auto last = (size_t) std::ceil (f * std::pow (2.0, 1.0 / 48.0) / binWidth);
        double power = 0.0;
        for (auto k = first; k <= last; ++k)
            power += std::norm (spectrum[k]);
        curve.add (f, 10.0 * std::log10 (std::max (power / (double) (last - first + 1), 1.0e-30)));
    }
    return curve;
}
} // namespace

Curve measureFrequencyResponse (SettingsProbe& probe)
{
    const auto sweep = makeSweep();
    const auto response = probe.process (sweep);
    return smoothedGain (impulseResponse (sweep, response), orderFor (sweep.size()));
}
} // namespace tolvar::render
