#pragma once

#include "Curve.h"
#include "HarmonicSpectrum.h"
#include "PlotPanel.h"
#include "RenderOptions.h"
#include "SettingsName.h"

namespace tolvar::render
{
// Everything the picture shows, measured through the processor.
struct SettingsMeasurements
{
    SettingsName name;
    Curve dryResponse, response; // dB over Hz; dry is the same settings at 0 % mix
    ToneSpectrum lowTone, highTone;
    Curve levels;                // output over input, dBFS
};

SettingsMeasurements measureSettings (const RenderOptions& options);

// The picture: a title with the settings' name, the frequency response across the top, the
// harmonic spectra and the static level curve below (SettingsPanels).
namespace plotLayout
{
inline constexpr int width = 1600, height = 1080;
}
juce::Image drawSettingsPlot (const SettingsMeasurements& measurements);

// --plot: measures, draws and writes the PNG atomically. Throws RenderError.
int plotSettings (const RenderOptions& options);
} // namespace tolvar::render
