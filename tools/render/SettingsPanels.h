#pragma once

#include "SettingsPlot.h"

#include <string>
#include <vector>

// The three panels of the settings picture. Each fits its level axis to what it shows (so no
// curve leaves it), and puts its legend in a corner that no curve crosses, raising the top of the
// axis until one is free.
namespace tolvar::render
{
// The frequency response across the top, as drawn: where each frequency and gain lands.
PlotPanel responsePanel (const SettingsMeasurements& measurements);

void drawResponse (juce::Graphics& g, const SettingsMeasurements& measurements);
void drawSpectra (juce::Graphics& g, const SettingsMeasurements& measurements);
void drawLevels (juce::Graphics& g, const SettingsMeasurements& measurements);

// The panels in which the processed signal never rises above the silence floor: they say so in
// place of a curve.
std::vector<std::string> panelsWithoutSignal (const SettingsMeasurements& measurements);
} // namespace tolvar::render
