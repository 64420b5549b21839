/*
 * Turns a knob's value into its display text and a typed text back into a value, both through
 * displayScale so a 0..1 knob shown as percent reads and accepts 0..100. parse takes the number,
 * unit and thousands flag from parseTypedValue, refuses a unit the knob does not use, then scales,
 * rounds or cuts, and clamps to the range.
 */
#include "KnobValueText.h"

#include "TypedValue.h"

#include <cmath>

namespace tolvar
{
double KnobValueText::displayScale() const
{
    // Example: percentDisplay on, minimum 0, maximum 1 gives 100; maximum 2 gives 1. The tiny
    // margin above 1 still counts a maximum stored as slightly over 1.
    return (percentDisplay && minimum >= 0.0 && juce::jmax (maximum, minimum) <= 1.000000001) ? 100.0 : 1.0;
}

juce::String KnobValueText::toText (double value) const
{
    const auto shown = value * displayScale();
    juce::String text;

    if (integerDisplay)
        text = juce::String ((juce::int64) std::nearbyint (shown)); // halves go to the even neighbour
    else
    {
        text = juce::String (shown, juce::jmax (0, decimals));
        // A value that rounds to zero shows no sign: "-0.00" reads as "0.00".
        if (text.startsWithChar ('-') && text.substring (1).containsOnly ("0."))
            text = text.substring (1);
    }

    return text + suffix;
}

double KnobValueText::cutToHundredths (double value)
{
    const auto hundredths = std::abs (value) * 100.0;
    const auto tolerance = 1.0e-9 * juce::jmax (1.0, hundredths);
    // Example: 1.15 gives 114.999…; the tolerance (about 1.15e-7) lifts it to 115, so 1.15 stays.
    // -1.157 cuts to -1.15.
    return std::copysign (std::floor (hundredths + tolerance) / 100.0, value);
}

bool KnobValueText::acceptsUnit (const juce::String& typedUnit, bool thousands) const
{
    const auto ownUnit = suffix.trim().toLowerCase();
    // "k" is for frequencies only: 2k on a gain knob is a slip, not 2000 dB.
    if (thousands && ownUnit != "hz")
        return false;
    // A bare number, with no unit, is taken as being in the knob's own unit.
    if (typedUnit.isEmpty() || typedUnit == ownUnit)
        return true;
    return typedUnit == "%" && percentDisplay;
}

std::optional<double> KnobValueText::parse (const juce::String& text) const
{
    const auto typed = parseTypedValue (text);
    if (! typed || ! acceptsUnit (typed->unit, typed->thousands))
        return std::nullopt;

    const auto scale = displayScale();
    const auto value = integerDisplay ? std::nearbyint (typed->number) / scale
                                      : cutToHundredths (typed->number / scale);

    // Taking jmax keeps the upper bound from falling below the lower one when maximum is under
    // minimum.
    return juce::jlimit (minimum, juce::jmax (maximum, minimum), value);
}

double KnobValueText::fromText (const juce::String& text, double currentValue) const
{
    return parse (text).value_or (currentValue);
}
} // namespace tolvar
