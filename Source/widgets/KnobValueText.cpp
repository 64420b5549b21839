#include "KnobValueText.h"

#include "StrictNumber.h"

#include <cmath>

namespace tolvar
{
double KnobValueText::displayScale() const
{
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
        text = juce::String (shown, 2);
        if (text == "-0.00")
            text = "0.00";
    }

    return text + suffix;
}

double KnobValueText::cutToHundredths (double value)
{
    const auto hundredths = std::abs (value) * 100.0;
    const auto tolerance = 1.0e-9 * juce::jmax (1.0, hundredths);
    return std::copysign (std::floor (hundredths + tolerance) / 100.0, value);
}

double KnobValueText::fromText (const juce::String& text, double currentValue) const
{
    auto rest = text.trim();
    if (rest.isEmpty())
        return currentValue;

    if (suffix.isNotEmpty() && rest.endsWithIgnoreCase (suffix))
        rest = rest.dropLastCharacters (suffix.length()).trim();

    if (rest.endsWithChar ('%'))
        rest = rest.dropLastCharacters (1).trim();

    const auto number = parseStrictNumber (rest);
    if (! number)
        return currentValue;

    const auto scale = displayScale();
    const auto value = integerDisplay ? std::nearbyint (*number) / scale
                                      : cutToHundredths (*number / scale);

    return juce::jlimit (minimum, juce::jmax (maximum, minimum), value);
}
} // namespace tolvar
