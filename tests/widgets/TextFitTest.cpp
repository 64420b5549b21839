// Shortening a one-line text to a width while a marker at its end stays whole.

#include "widgets/BarButton.h"
#include "widgets/EmbeddedFonts.h"
#include "widgets/TextFit.h"

#include <gtest/gtest.h>

namespace tolvar
{
namespace
{
// The single-character horizontal ellipsis, U+2026, which the fitted text shows where it was cut.
const juce::String ellipsis = juce::String::charToString ((juce::juce_wchar) 0x2026);

juce::Font displayFont() { return makeFont (EmbeddedFace::MontserratMedium, 17.0f); }

// One table row: the text and the ending to keep, the width limit in pixels, the suffix the result
// must end with, and whether the result must differ from the input.
struct FitCase
{
    const char* name;
    juce::String text;
    juce::String ending;
    float width;
    juce::String expectedEnd; // how the fitted text ends
    bool shortened;
};

TEST (TextFit, ShortensBeforeTheKeptEndingAndNeverCutsIt)
{
    // A leading space, then "Massive Low End" four times with the last trailing space trimmed.
    // Every case below expects it shortened at 300 pixels.
    const auto longName = juce::String (" ") + juce::String::repeatedString ("Massive Low End ", 4).trimEnd();
    // When the ending is empty or not at the end of the text, only the ellipsis ends the result.
    // At 12 pixels nothing of the name is left and the result is the ending alone.
    const FitCase cases[] {
        { "fits", " Kick Drum Huge * ", " * ", 400.0f, " Kick Drum Huge * ", false },
        { "long and edited", longName + " * ", " * ", 300.0f, ellipsis + " * ", true },
        { "long and clean", longName + " ", " ", 300.0f, ellipsis + " ", true },
        { "no kept ending", longName, {}, 300.0f, ellipsis, true },
        { "ending not at the end", longName, " * ", 300.0f, ellipsis, true },
        { "room for the ending only", longName + " * ", " * ", 12.0f, " * ", true },
    };

    const auto font = displayFont();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto fitted = fitWithKeptEnding (c.text, c.ending, font, c.width);
        EXPECT_TRUE (fitted.endsWith (c.expectedEnd)) << fitted;
        EXPECT_EQ (fitted != c.text, c.shortened);
        // The width checks are skipped when only the ending is left, since then there is no name
        // to measure.
        if (c.shortened && fitted != c.ending)
        {
            EXPECT_LE (font.getStringWidthFloat (fitted), c.width);
            // As much of the name as fits: one character more would not.
            const auto kept = fitted.dropLastCharacters (c.expectedEnd.length());
            // Steps over whitespace after the kept part, so that "one more" adds the next visible
            // character rather than a space the fitting dropped.
            auto next = kept.length();
            while (next < c.text.length() && juce::CharacterFunctions::isWhitespace (c.text[next]))
                ++next;
            // The prefix up to and including that character, plus the same ending, must be wider
            // than the limit. This shows the fitted name could not grow by one more character.
            const auto oneMore = c.text.substring (0, next + 1) + c.expectedEnd;
            EXPECT_GT (font.getStringWidthFloat (oneMore), c.width) << oneMore;
            EXPECT_TRUE (c.text.startsWith (kept));
        }
    }
}

// The preset display shows the marker of an edited preset however long the name is.
TEST (TextFit, ABarButtonDrawsItsKeptEnding)
{
    // A 200 by 34 button whose text is far too long. Without a kept ending it is cut like any
    // text, and the trailing marker is lost.
    BarButton display ("display", displayFont());
    display.setSize (200, 34);
    display.setButtonText (" A Very Long Preset Name That Cannot Fit In Here * ");
    EXPECT_TRUE (display.getShownText().endsWith (ellipsis)) << "without a kept ending the marker is cut";

    // With " * " kept, the shown text keeps the start of the name, then the ellipsis, then the
    // marker.
    display.setKeptEnding (" * ");
    EXPECT_TRUE (display.getShownText().endsWith (ellipsis + " * ")) << display.getShownText();
    EXPECT_TRUE (display.getShownText().startsWith (" A Very Long"));

    // A text that fits is shown unchanged, marker included.
    display.setButtonText (" Short * ");
    EXPECT_EQ (display.getShownText(), " Short * ");
}
} // namespace
} // namespace tolvar
