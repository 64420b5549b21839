#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace tolvar
{
// How a knob shows its value as text and reads a typed text back: a number of decimals or a whole
// number, 0..1 ranges optionally shown as 0..100, and an optional unit suffix.
struct KnobValueText
{
    bool integerDisplay = false;
    bool percentDisplay = false;
    juce::String suffix;
    double minimum = 0.0;
    double maximum = 1.0;
    int decimals = 2;

    // 100 when a 0..1 range is shown as percent, else 1.
    double displayScale() const;

    juce::String toText (double value) const;

    // The value a typed text stands for, clamped to the range; nothing when the text is not a number
    // or names a unit that is not the knob's ("35%" on a knob in Hz, "2k" on one in dB).
    std::optional<double> parse (const juce::String& text) const;

    // As parse, with currentValue for a text that does not parse.
    double fromText (const juce::String& text, double currentValue) const;

    // Cuts towards zero to a hundredth. A tiny tolerance keeps typed two-decimal values such as 1.15,
    // whose binary product with 100 lands just below 115, from dropping to the hundredth below.
    static double cutToHundredths (double value);

private:
    bool acceptsUnit (const juce::String& typedUnit, bool thousands) const;
};
} // namespace tolvar
