#pragma once

#include "Curve.h"
#include "PlotAxis.h"

#include <optional>

namespace tolvar::render
{
struct LegendEntry
{
    juce::String text;
    juce::Colour colour;
    bool dashed = false;
};

// One panel of a plot: a card with a title, a framed plot area with grid, tick labels and axis
// titles, and the curves drawn into it.
class PlotPanel
{
public:
    PlotPanel (juce::Rectangle<float> bounds, juce::String title, juce::String subtitle, PlotAxis x, PlotAxis y);

    void drawFrame (juce::Graphics& g) const;
    void drawCurve (juce::Graphics& g, const Curve& curve, juce::Colour colour, float thickness, bool dashed = false) const;
    // For curves with many points per pixel (spectra): the highest value in each pixel column.
    void drawPeakEnvelope (juce::Graphics& g, const Curve& curve, juce::Colour colour, float thickness) const;
    void drawDot (juce::Graphics& g, double x, double y, juce::Colour colour, float diameter) const;
    // A corner of the plot area where the legend touches none of the curves as drawn; nothing
    // when every corner is crossed.
    std::optional<juce::Rectangle<float>> findLegendPlace (const std::vector<LegendEntry>& entries,
                                                          const std::vector<const Curve*>& avoid) const;
    void drawLegend (juce::Graphics& g, const std::vector<LegendEntry>& entries, juce::Rectangle<float> box) const;
    // A text in the middle of the plot area, for a panel that has no curve to show.
    void drawNote (juce::Graphics& g, const juce::String& text) const;

    juce::Rectangle<float> plotArea() const { return area; }
    juce::Point<float> toPixel (double x, double y) const;
    // The value on the y axis at a pixel row: the inverse of toPixel's y.
    double yValueAt (float pixelY) const;
    const PlotAxis& xAxis() const { return xAxisSpec; }
    const PlotAxis& yAxis() const { return yAxisSpec; }

private:
    void drawGrid (juce::Graphics& g) const;
    void drawTickLabels (juce::Graphics& g) const;
    bool crosses (const Curve& curve, juce::Rectangle<float> box) const;

    juce::Rectangle<float> bounds, area;
    juce::String title, subtitle;
    PlotAxis xAxisSpec, yAxisSpec;
};
} // namespace tolvar::render
