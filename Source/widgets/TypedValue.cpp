/*
 * Parses typed text as a leading run of number characters followed by an optional unit word, and
 * both parts must be accepted or nothing is returned. A true minus sign at the start is rewritten
 * to an ASCII "-" before the number is parsed. A "k" or "kHz" unit multiplies the number by 1000.
 */
#include "TypedValue.h"

#include "StrictNumber.h"

namespace tolvar
{
namespace
{
constexpr juce::juce_wchar minusSign = 0x2212;

bool isNumberCharacter (juce::juce_wchar c)
{
    return juce::CharacterFunctions::isDigit (c) || c == '.' || c == ',' || c == '+' || c == '-' || c == minusSign;
}

// The unit word after the number: its unit and whether it carries a "k".
std::optional<std::pair<juce::String, bool>> readUnit (const juce::String& word)
{
    // Spaces and tabs anywhere in the rest are removed, so "k hz" reads as "khz". An empty rest is
    // accepted as no unit.
    const auto unit = word.removeCharacters (" \t").toLowerCase();
    if (unit.isEmpty() || unit == "db" || unit == "hz" || unit == "%" || unit == "x" || unit == "ms")
        return std::pair { unit, false };
    if (unit == "k")
        return std::pair { juce::String(), true };
    if (unit == "khz")
        return std::pair { juce::String ("hz"), true };
    return std::nullopt;
}
} // namespace

std::optional<TypedValue> parseTypedValue (const juce::String& text)
{
    const auto trimmed = text.trim();
    int numberLength = 0;
    while (numberLength < trimmed.length() && isNumberCharacter (trimmed[numberLength]))
        ++numberLength;

    auto numberText = trimmed.substring (0, numberLength);
    if (numberText.startsWithChar (minusSign))
        numberText = "-" + numberText.substring (1);

    const auto number = parseStrictNumber (numberText);
    const auto unit = readUnit (trimmed.substring (numberLength));
    if (! number || ! unit)
        return std::nullopt;

    TypedValue typed;
    typed.unit = unit->first;
    typed.thousands = unit->second;
    // For "2.5 kHz" the number text is "2.5" and the unit is "hz" with thousands set, so the
    // number is 2500.
    typed.number = typed.thousands ? *number * 1000.0 : *number;
    return typed;
}
} // namespace tolvar
