#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <optional>
#include <vector>

namespace tolvar::render
{
// One axis of a plot: its range, linear or logarithmic, the values that get a labelled grid line
// and those that get a faint one.
struct PlotAxis
{
    double low = 0.0, high = 1.0;
    bool logarithmic = false;
    std::vector<double> ticks, minorTicks;
    std::function<juce::String (double)> label;
    juce::String title;

    // Where a value lies between low (0) and high (1); outside the range beyond those.
    double proportion (double value) const;
};

// 20 Hz to 20 kHz on a log axis, labelled 20, 50, 100 ... 10k, 20k.
PlotAxis frequencyAxis();

// A decibel axis from low to high with a labelled line every step dB.
PlotAxis decibelAxis (double low, double high, double step, const juce::String& title);

// Levels at or below this are no signal at all: the measurements' own floors lie below it.
inline constexpr double silenceFloorDb = -190.0;

// A decibel range in whole steps.
struct DecibelRange
{
    double low = 0.0, high = 0.0, step = 6.0;
};

// The range that holds 0 dB and every value above the silence floor with some room, at least
// minSpan wide, in the first of the steps that needs at most maxLines labelled lines. Nothing
// when no value lies above the floor.
std::optional<DecibelRange> fitDecibelRange (const std::vector<const std::vector<double>*>& values, double minSpan,
                                             std::initializer_list<double> steps, int maxLines);

// The largest value above the silence floor, if any.
std::optional<double> loudest (const std::vector<const std::vector<double>*>& values);
} // namespace tolvar::render
