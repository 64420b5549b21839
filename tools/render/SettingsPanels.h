#pragma once

#include "SettingsPlot.h"

#include <string>
#include <vector>

// The three panels of the settings picture. Each fits its level axis to what it shows (so no
// curve leaves it), and puts its legend in a corner that no curve crosses, raising the top of the
// axis until one is free.
namespace tolvar::render
{
// A panel as it is drawn: where each value lands, and the corner its legend takes (none only
// when no room at the top could free one).
struct PlacedPanel
{
    PlotPanel panel;
    std::optional<juce::Rectangle<float>> legend;
};

PlacedPanel placeResponse (const SettingsMeasurements& measurements);
PlacedPanel placeSpectra (const SettingsMeasurements& measurements);
PlacedPanel placeLevels (const SettingsMeasurements& measurements);

// The frequency response across the top, as drawn.
PlotPanel responsePanel (const SettingsMeasurements& measurements);

// The dashed line of unity gain that the level curve is drawn against.
Curve unityGain();

void drawResponse (juce::Graphics& g, const SettingsMeasurements& measurements);
void drawSpectra (juce::Graphics& g, const SettingsMeasurements& measurements);
void drawLevels (juce::Graphics& g, const SettingsMeasurements& measurements);

// The panels in which the processed signal never rises above the silence floor: they say so in
// place of a curve.
std::vector<std::string> panelsWithoutSignal (const SettingsMeasurements& measurements);
} // namespace tolvar::render
