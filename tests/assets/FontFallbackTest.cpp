// Characters the embedded fonts lack are drawn with an installed font that has them; everything
// the embedded fonts have is drawn exactly as before. The tests need an installed font with a tick
// and Hebrew letters (DejaVu Sans, installed by the set-up).

#include "widgets/EmbeddedFonts.h"
#include "widgets/FallbackTypeface.h"

#include <gtest/gtest.h>

namespace tolvar
{
namespace
{
// Returns the embedded font on its own, without the fallback wrapper: the shared typeface is cast
// to FallbackTypeface and its primary is taken. It gives null when the typeface is not wrapped, so
// every caller asserts non-null before use.
juce::Typeface::Ptr embeddedOnly (EmbeddedFace face)
{
    auto* wrapped = dynamic_cast<FallbackTypeface*> (getEmbeddedTypeface (face).get());
    return wrapped != nullptr ? wrapped->getPrimary() : nullptr;
}

// The wrapped Medium face as a reference. When the typeface is not a FallbackTypeface it throws
// instead of returning null, so the test fails rather than dereferencing null.
FallbackTypeface& medium()
{
    auto* wrapped = dynamic_cast<FallbackTypeface*> (getEmbeddedTypeface (EmbeddedFace::MontserratMedium).get());
    if (wrapped == nullptr)
        throw std::runtime_error ("the embedded typeface has no fallback");
    return *wrapped;
}

// Lays the string out and keeps only the first glyph's outline. When layout yields no glyph the
// path stays empty, so comparing it with another outline still works.
juce::Path outline (juce::Typeface& typeface, const juce::String& character)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    typeface.getGlyphPositions (character, glyphs, offsets);
    juce::Path path;
    if (! glyphs.isEmpty())
        typeface.getOutlineForGlyph (glyphs.getFirst(), path);
    return path;
}

// The glyph the embedded font draws for a character it does not have.
juce::Path boxOf (juce::Typeface& embedded) { return outline (embedded, juce::String::charToString (0x10fffd)); }

// One character and whether the embedded font alone is expected to have it; that flag picks which
// branch the test takes.
struct CharacterCase
{
    juce::juce_wchar character;
    const char* what;
    bool embeddedHasIt;
};

class FallbackCharacters : public ::testing::TestWithParam<CharacterCase> {};

// A character the embedded font covers must come from the embedded typeface itself (pointer
// equality). Any other character must come from a different typeface that has it, and the
// wrapper's outline must be the lender's exact outline, not the embedded box.
TEST_P (FallbackCharacters, EachIsDrawnByTheEmbeddedFontOrBorrowedFromOneThatHasIt)
{
    const auto& c = GetParam();
    auto embedded = embeddedOnly (EmbeddedFace::MontserratMedium);
    ASSERT_NE (embedded, nullptr);

    EXPECT_EQ (FallbackTypeface::hasCharacter (*embedded, c.character), c.embeddedHasIt);

    const auto drawnBy = medium().typefaceFor (c.character);
    const auto text = juce::String::charToString (c.character);
    if (c.embeddedHasIt)
    {
        EXPECT_EQ (drawnBy, embedded);
        return;
    }

    // Stops here when typefaceFor handed back the embedded face, meaning no installed font lent
    // the character.
    ASSERT_NE (drawnBy, embedded) << "no installed font was found for it";
    EXPECT_TRUE (FallbackTypeface::hasCharacter (*drawnBy, c.character));
    const auto drawn = outline (medium(), text);
    EXPECT_FALSE (drawn.isEmpty());
    EXPECT_FALSE (drawn == boxOf (*embedded)) << "still the empty box";
    EXPECT_TRUE (drawn == outline (*drawnBy, text)) << "the borrowed glyph itself";
}

// The first three are covered by the embedded font, including the non-ASCII ä. The last two are
// expected to be borrowed.
INSTANTIATE_TEST_SUITE_P (Scripts, FallbackCharacters,
                          ::testing::Values (CharacterCase { 'B', "Latin", true },
                                             CharacterCase { 0xe4, "a with diaeresis", true },
                                             CharacterCase { ' ', "space", true },
                                             CharacterCase { 0x2713, "check mark", false },
                                             CharacterCase { 0x05e9, "Hebrew shin", false }));

// Equal glyph codes and offsets show that the wrapper passes text the embedded font covers to it
// whole. Offsets between neighbouring letters therefore match, and so do total width and ascent.
TEST (FallbackTypeface, TextTheEmbeddedFontCoversIsLaidOutExactlyAsBefore)
{
    auto embedded = embeddedOnly (EmbeddedFace::MontserratMedium);
    ASSERT_NE (embedded, nullptr);
    const auto text = juce::String::fromUTF8 ("AVATAR Kick Drum Huge * 1.3.4 Bäss");

    juce::Array<int> glyphs, embeddedGlyphs;
    juce::Array<float> offsets, embeddedOffsets;
    medium().getGlyphPositions (text, glyphs, offsets);
    embedded->getGlyphPositions (text, embeddedGlyphs, embeddedOffsets);

    EXPECT_EQ (glyphs, embeddedGlyphs);
    EXPECT_EQ (offsets, embeddedOffsets) << "kerning pairs included";
    EXPECT_FLOAT_EQ (medium().getStringWidth (text), embedded->getStringWidth (text));
    EXPECT_FLOAT_EQ (medium().getAscent(), embedded->getAscent());
}

TEST (FallbackTypeface, ABorrowedCharacterTakesItsOwnWidthInsideEmbeddedText)
{
    auto embedded = embeddedOnly (EmbeddedFace::MontserratMedium);
    ASSERT_NE (embedded, nullptr);
    const juce::String tick = juce::String::charToString (0x2713);

    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    // "Bäss ", the tick, " B" make 8 characters. The offsets array holds one more entry than
    // glyphs because it ends with the end position, so offsets[5] and offsets[6] bracket the tick.
    medium().getGlyphPositions (juce::String::fromUTF8 ("Bäss ") + tick + " B", glyphs, offsets);
    ASSERT_EQ (glyphs.size(), 8);
    ASSERT_EQ (offsets.size(), 9);

    // The tick's width as the lending typeface lays it out alone.
    const auto tickWidth = medium().typefaceFor (0x2713)->getStringWidth (tick);
    EXPECT_GT (tickWidth, 0.1f);
    EXPECT_NEAR (offsets[6] - offsets[5], tickWidth, 1.0e-5f);
    EXPECT_NEAR (offsets[5], embedded->getStringWidth (juce::String::fromUTF8 ("Bäss ")), 1.0e-5f) << "the embedded run as the embedded font lays it out";
    // Strictly rising offsets mean no glyph after the switch to and from the borrowed font has a
    // zero or negative advance.
    for (int i = 1; i < offsets.size(); ++i)
        EXPECT_GT (offsets[i], offsets[i - 1]) << i;
}

TEST (FallbackTypeface, ACharacterNoFontHasStaysTheBoxAndNothingHangs)
{
    auto embedded = embeddedOnly (EmbeddedFace::MontserratMedium);
    ASSERT_NE (embedded, nullptr);
    // Candidates that are not installed, then the embedded face itself: none lends anything.
    FallbackTypeface typeface (embedded, { "No Such Family Anywhere", "Another Missing One" }, "Regular");

    // No candidate lends this character, so typefaceFor must return the primary. The outline must
    // equal the embedded box, and a positive width shows the box still takes up space.
    const juce::juce_wchar privateUse = 0x10fffc;
    EXPECT_EQ (typeface.typefaceFor (privateUse), embedded);
    EXPECT_TRUE (outline (typeface, juce::String::charToString (privateUse)) == boxOf (*embedded));
    EXPECT_GT (typeface.getStringWidth (juce::String::charToString (privateUse)), 0.0f);
}

// Each face goes through makeFont, so fonts built the usual way carry the fallback. In "OK " plus
// a tick, index 3 is the tick.
TEST (FallbackTypeface, EveryEmbeddedFaceBorrowsWhatItLacks)
{
    for (auto face : { EmbeddedFace::MontserratMedium, EmbeddedFace::MontserratLight, EmbeddedFace::MontserratBold,
                       EmbeddedFace::JostBlack })
    {
        const auto font = makeFont (face, 20.0f);
        juce::GlyphArrangement withTick, plain;
        withTick.addLineOfText (font, juce::String ("OK ") + juce::String::charToString (0x2713), 0.0f, 0.0f);
        plain.addLineOfText (font, "OK ", 0.0f, 0.0f);
        ASSERT_EQ (withTick.getNumGlyphs(), 4);

        juce::Path tick;
        withTick.getGlyph (3).createPath (tick);
        EXPECT_FALSE (tick.isEmpty()) << (int) face;
        EXPECT_FALSE (tick == [&] {
            juce::Path box;
            juce::GlyphArrangement boxGlyph;
            // The box is laid at the tick's own left edge, so an unborrowed tick would give an
            // identical path and the comparison would catch it.
            boxGlyph.addLineOfText (font, juce::String::charToString (0x10fffd), withTick.getGlyph (3).getLeft(), 0.0f);
            boxGlyph.getGlyph (0).createPath (box);
            return box;
        }()) << (int) face;
    }
}
} // namespace
} // namespace tolvar
