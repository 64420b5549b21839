/*
 * Reads a number from the start of a text through JUCE's parser, after capping every exponent's
 * digit run so a huge exponent string stays short.
 */
#include "state/LeadingNumber.h"

namespace tolvar
{
namespace
{
constexpr size_t maxExponentDigits = 6;

bool isDigit (char c) { return c >= '0' && c <= '9'; }

// Shortens every over-long digit run that follows an exponent marker; other text is unchanged.
std::string withBoundedExponents (std::string s)
{
    for (size_t i = 0; i < s.size(); ++i)
    {
        if (s[i] != 'e' && s[i] != 'E')
            continue;

        auto start = i + 1;
        if (start < s.size() && (s[start] == '+' || s[start] == '-'))
            ++start;

        auto significant = start;
        while (significant < s.size() && s[significant] == '0')
            ++significant;

        auto end = significant;
        while (end < s.size() && isDigit (s[end]))
            ++end;

        // Only significant digits count, so "1e0000005" keeps its value. A longer run such as
        // "1e1234567" becomes "1e999999", an exponent of the same sign that is still far out of
        // range.
        if (end - significant > maxExponentDigits)
            s.replace (start, end - start, std::string (maxExponentDigits, '9'));
    }
    return s;
}
} // namespace

double readLeadingNumber (const juce::String& text)
{
    const auto bounded = withBoundedExponents (text.toStdString());
    return juce::String::fromUTF8 (bounded.data(), (int) bounded.size()).getDoubleValue();
}
} // namespace tolvar
