/*
 * Shortens a one-line label to a width by binary search over how many characters of the head to
 * keep, measuring each candidate with the font.
 */
#include "TextFit.h"

namespace tolvar
{
namespace
{
// The single-character horizontal ellipsis, U+2026.
const juce::String ellipsis = juce::String::charToString ((juce::juce_wchar) 0x2026);
} // namespace

juce::String fitWithKeptEnding (const juce::String& text, const juce::String& keptEnding, const juce::Font& font,
                                float width)
{
    const auto fits = [&font, width] (const juce::String& candidate) { return font.getStringWidthFloat (candidate) <= width; };
    if (fits (text))
        return text;

    // The ending is kept only when the text really ends with it; otherwise the whole text is
    // shortened as the head.
    const auto ending = text.endsWith (keptEnding) ? keptEnding : juce::String();
    const auto head = text.dropLastCharacters (ending.length());
    // trimEnd drops spaces before the ellipsis, so cutting "Bass Lead" after "Bass " shows
    // "Bass…".
    const auto shortened = [&] (int keep) { return head.substring (0, keep).trimEnd() + ellipsis + ending; };

    // The most characters of the head that still fit, found by halving.
    int low = 0, high = head.length();
    // If even the ellipsis plus the ending does not fit, the ending alone is returned, which may
    // itself be wider than width.
    if (! fits (shortened (0)))
        return ending;
    while (low < high)
    {
        // Rounding up guarantees progress: with low 3 and high 4, middle is 4, whereas rounding
        // down would retry 3 forever. Throughout the loop, shortened(low) fits and every count
        // above high does not.
        const int middle = (low + high + 1) / 2;
        if (fits (shortened (middle)))
            low = middle;
        else
            high = middle - 1;
    }
    return shortened (low);
}
} // namespace tolvar
