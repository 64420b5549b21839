#pragma once

#include <juce_core/juce_core.h>

namespace tolvar
{
// How a knob shows its value as text and reads a typed text back: two decimals or a whole number,
// 0..1 ranges optionally shown as 0..100, and an optional unit suffix.
struct KnobValueText
{
    bool integerDisplay = false;
    bool percentDisplay = false;
    juce::String suffix;
    double minimum = 0.0;
    double maximum = 1.0;

    // 100 when a 0..1 range is shown as percent, else 1.
    double displayScale() const;

    juce::String toText (double value) const;

    // The value a typed text stands for, clamped to the range; currentValue when the text does not parse.
    double fromText (const juce::String& text, double currentValue) const;

    // Cuts towards zero to a hundredth. A tiny tolerance keeps typed two-decimal values such as 1.15,
    // whose binary product with 100 lands just below 115, from dropping to the hundredth below.
    static double cutToHundredths (double value);
};
} // namespace tolvar
