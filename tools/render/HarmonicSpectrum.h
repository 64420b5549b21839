#pragma once

#include "Curve.h"
#include "SettingsProbe.h"

namespace tolvar::render
{
inline constexpr double toneLevelDb = -12.0;

struct ToneSpectrum
{
    double toneFrequency = 0.0;
    Curve spectrum;                  // dBFS over Hz: a full-scale sine reads 0 dBFS
    std::vector<double> harmonicsDb; // the fundamental and its harmonics up to the tenth, dBFS
    double thdPercent = 0.0;         // harmonics 2 to 10 against the fundamental
};

// The spectrum of the processor's steady output for a sine at toneLevelDb, through a
// seven-term Blackman-Harris window.
ToneSpectrum measureToneSpectrum (SettingsProbe& probe, double toneFrequency);
} // namespace tolvar::render
