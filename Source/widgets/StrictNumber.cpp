#include "StrictNumber.h"

#include <charconv>
#include <cmath>
#include <string>

namespace tolvar
{
namespace
{
// The text with a comma decimal separator turned into a point, or nothing if a character is not allowed.
std::optional<std::string> normalisedDigits (const juce::String& trimmed)
{
    std::string out;
    int points = 0, commas = 0, index = 0;

    for (auto c : trimmed)
    {
        const bool signHere = (c == '+' || c == '-') && index == 0;
        ++index;

        if (c >= '0' && c <= '9')
            out += (char) c;
        else if (signHere)
            out += (char) c;
        else if (c == '.' && ++points == 1)
            out += '.';
        else if (c == ',' && ++commas == 1)
            out += '.';
        else
            return std::nullopt;
    }

    if (points + commas > 1)
        return std::nullopt;

    return out;
}
} // namespace

std::optional<double> parseStrictNumber (const juce::String& text)
{
    const auto trimmed = text.trim();
    if (trimmed.isEmpty())
        return std::nullopt;

    auto digits = normalisedDigits (trimmed);
    if (! digits)
        return std::nullopt;

    // std::from_chars is locale-independent but takes no '+'; the sign is applied here instead.
    const char* first = digits->data();
    const char* last = first + digits->size();
    double sign = 1.0;

    if (first != last && (*first == '+' || *first == '-'))
        sign = (*first++ == '-') ? -1.0 : 1.0;

    if (first == last || *first == '+' || *first == '-')
        return std::nullopt;

    double magnitude = 0.0;
    const auto [end, error] = std::from_chars (first, last, magnitude, std::chars_format::fixed);

    if (error != std::errc() || end != last || ! std::isfinite (magnitude))
        return std::nullopt;

    return sign * magnitude;
}
} // namespace tolvar
