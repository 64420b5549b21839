/*
 * Converts a slot's baseline to comma-joined text and back. Reading trims each entry, strips one
 * unit suffix, accepts only plain signed decimals and maps anything else to 0, so junk in the host
 * state can never produce NaN or a partial parse.
 */
#include "state/BaselineText.h"

#include "state/LeadingNumber.h"

#include <cmath>

namespace tolvar
{
namespace
{
// Suffixes are checked in list order and only the first match is removed, so "12ms" loses "ms"
// before "s" is tried, and "5 sec" becomes "5".
juce::String withoutUnit (juce::String text)
{
    for (const auto* unit : { "%", "db", "ms", "sec", "s", "x" })
        if (text.endsWithIgnoreCase (unit))
            return text.dropLastCharacters ((int) std::strlen (unit)).trim();
    return text;
}

// Digits with at most one ".", optionally after one leading sign, at least one digit.
bool isPlainNumber (const juce::String& text)
{
    int digits = 0, dots = 0;

    for (int i = 0; i < text.length(); ++i)
    {
        const auto c = text[i];
        if (juce::CharacterFunctions::isDigit (c))
            ++digits;
        else if (c == '.')
            ++dots;
        else if (! (i == 0 && (c == '+' || c == '-')))
            return false;
    }

    // Requiring a digit rejects "." and "-" alone, and a second dot rejects "1.2.3". Letters fail
    // earlier, so "1e5" reads as 0.
    return digits > 0 && dots <= 1;
}
} // namespace

juce::String baselineToText (const Baseline& values)
{
    juce::StringArray entries;
    for (auto v : values)
        entries.add (juce::String ((double) v, 9));
    return entries.joinIntoString (",");
}

double parseBaselineEntry (const juce::String& entry)
{
    const auto text = withoutUnit (entry.trim());
    if (! isPlainNumber (text))
        return 0.0;

    // Exponents are already excluded, but any non-finite result still reads as 0.
    const auto value = readLeadingNumber (text);
    return std::isfinite (value) ? value : 0.0;
}

Baseline baselineFromText (const juce::String& text)
{
    juce::StringArray pieces;
    pieces.addTokens (text, ",", {});
    pieces.trim();
    pieces.removeEmptyStrings();

    Baseline values {};
    // Pieces beyond the baseline's size are ignored, and missing ones stay 0 from the
    // value-initialised array. Empty tokens were removed first, so "1,,2" fills entries 0 and 1.
    for (int i = 0; i < (int) values.size() && i < pieces.size(); ++i)
        values[(size_t) i] = (float) parseBaselineEntry (pieces[i]);
    return values;
}
} // namespace tolvar
