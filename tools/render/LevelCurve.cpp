/*
 * Measures the static curve by feeding the probe one 100 Hz tone per 1 dB step, 55 tones from -48
 * to +6 dBFS. Each tone's output level is read after the settling time.
 */
#include "LevelCurve.h"

#include <cmath>

namespace tolvar::render
{
namespace
{
// Long enough for the limiter and the smoothers to settle; the measurement spans whole cycles.
constexpr double settleSeconds = 0.4, measureSeconds = 0.2;

double sineReferredLevel (const std::vector<float>& samples, size_t start)
{
    double sum = 0.0;
    for (auto i = start; i < samples.size(); ++i)
        sum += (double) samples[i] * samples[i];
    const auto rms = std::sqrt (sum / (double) (samples.size() - start));
    // A full-scale sine has an RMS of 0.707, which times √2 gives 1, or 0 dBFS. The floor makes
    // silence read -200 dB.
    return 20.0 * std::log10 (std::max (rms * std::sqrt (2.0), 1.0e-10));
}
} // namespace

Curve measureLevelCurve (SettingsProbe& probe)
{
    const auto settle = (size_t) (settleSeconds * SettingsProbe::sampleRate);
    const auto total = (int) ((settleSeconds + measureSeconds) * SettingsProbe::sampleRate);
    Curve curve;
    for (auto level = levelCurveLowestDb; level <= levelCurveHighestDb; level += 1.0)
        curve.add (level, sineReferredLevel (probe.process (makeTone (levelCurveTone, level, total)), settle));
    return curve;
}
} // namespace tolvar::render
