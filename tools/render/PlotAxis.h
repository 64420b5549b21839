#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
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

// A range in whole steps that holds 0 and every value (within lowest and highest) with some
// room, at least minSpan wide.
std::pair<double, double> niceRange (const std::vector<const std::vector<double>*>& values, double step, double minSpan,
                                     double lowest, double highest);
} // namespace tolvar::render
