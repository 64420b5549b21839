#pragma once

#include "Curve.h"
#include "SettingsProbe.h"

namespace tolvar::render
{
inline constexpr double levelCurveTone = 100.0;
inline constexpr double levelCurveLowestDb = -48.0, levelCurveHighestDb = 6.0;

// The static curve: the steady output level (RMS, referred to a sine, so that a full-scale sine
// reads 0 dBFS) against the input level of a 100 Hz tone, in 1 dB steps from -48 to +6 dBFS.
Curve measureLevelCurve (SettingsProbe& probe);
} // namespace tolvar::render
