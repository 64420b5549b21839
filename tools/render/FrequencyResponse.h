#pragma once

#include "Curve.h"
#include "SettingsProbe.h"

namespace tolvar::render
{
// Level of the measuring sweep: quiet, so that the saturating stages stay nearly linear.
inline constexpr double sweepLevelDb = -30.0;

// The gain in dB from 20 Hz to 20 kHz, measured with an exponential sine sweep through the
// processor: the impulse response comes from dividing the output's spectrum by the sweep's,
// and a window on it drops the harmonics, which such a sweep moves ahead of the response.
// Smoothed over 1/24 octave.
Curve measureFrequencyResponse (SettingsProbe& probe);
} // namespace tolvar::render
