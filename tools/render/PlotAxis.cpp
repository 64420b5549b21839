/*
 * Builds the axes for the plots and picks decibel ranges that fit measured values. PlotAxis maps a
 * value to a 0-to-1 position, either linearly or by logarithm. The builders fill in ticks, labels
 * and titles, and fitDecibelRange chooses limits and a step from lists of values.
 */
#include "PlotAxis.h"

#include <cmath>

namespace tolvar::render
{
double PlotAxis::proportion (double value) const
{
    // Example: 632 Hz on a 20 to 20000 Hz axis gives log(31.6)/log(1000) ≈ 0.5. Values at or below
    // zero are clamped before the logarithm.
    if (logarithmic)
        return std::log (std::max (value, 1.0e-12) / low) / std::log (high / low);
    return (value - low) / (high - low);
}

PlotAxis frequencyAxis()
{
    PlotAxis axis;
    axis.low = 20.0;
    axis.high = 20000.0;
    axis.logarithmic = true;
    axis.ticks = { 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000 };
    // Multipliers 2 and 5 are skipped because 20, 50, 200 and so on already carry labelled lines.
    // Values outside the axis are skipped too.
    for (double decade = 10.0; decade <= 10000.0; decade *= 10.0)
        for (int m = 2; m <= 9; ++m)
            if (const auto f = m * decade; f > axis.low && f < axis.high && m != 2 && m != 5)
                axis.minorTicks.push_back (f);
    axis.label = [] (double f) { return f >= 1000.0 ? juce::String (f / 1000.0, 0) + "k" : juce::String ((int) f); };
    axis.title = "frequency (Hz)";
    return axis;
}

PlotAxis decibelAxis (double low, double high, double step, const juce::String& title)
{
    PlotAxis axis;
    axis.low = low;
    axis.high = high;
    // The small tolerance keeps high as a tick despite rounding in the running sum.
    for (auto v = low; v <= high + 1.0e-9; v += step)
        axis.ticks.push_back (v);
    for (auto v = low + step / 2; v < high; v += step)
        axis.minorTicks.push_back (v);
    // A real minus sign, and a plus on gains above zero.
    axis.label = [] (double v) {
        const auto rounded = (int) std::lround (v);
        if (rounded == 0)
            return juce::String ("0");
        return (rounded < 0 ? juce::String (juce::CharPointer_UTF8 ("\xe2\x88\x92")) : juce::String ("+")) + juce::String (std::abs (rounded));
    };
    axis.title = title;
    return axis;
}

std::optional<double> loudest (const std::vector<const std::vector<double>*>& values)
{
    std::optional<double> top;
    for (const auto* list : values)
        for (auto v : *list)
            if (std::isfinite (v) && v > silenceFloorDb)
                top = std::max (top.value_or (v), v);
    return top;
}

std::optional<DecibelRange> fitDecibelRange (const std::vector<const std::vector<double>*>& values, double minSpan,
                                             std::initializer_list<double> steps, int maxLines)
{
    if (! loudest (values))
        return std::nullopt;

    // Starting both at zero keeps 0 dB inside the range.
    double lowest = 0.0, highest = 0.0;
    for (const auto* list : values)
        for (auto v : *list)
            if (std::isfinite (v) && v > silenceFloorDb)
            {
                lowest = std::min (lowest, v);
                highest = std::max (highest, v);
            }

    DecibelRange range;
    for (auto step : steps)
    {
        range.step = step;
        // A third of a step of room is added on each side: with step 6, values from -20 to 4.5
        // give -24 to 12. A minSpan of 48 then adds 12 on top, since 12 ≤ 24, ending at -24 to 24.
        range.low = std::floor ((lowest - step / 3) / step) * step;
        range.high = std::ceil ((highest + step / 3) / step) * step;
        // Widen on the side with less room around 0 dB, so that the curves sit near the middle.
        while (range.high - range.low < minSpan)
        {
            if (range.high <= -range.low)
                range.high += step;
            else
                range.low -= step;
        }
        // If no step fits within maxLines, the last step's range is kept.
        if ((range.high - range.low) / step <= maxLines)
            break;
    }
    return range;
}
} // namespace tolvar::render
