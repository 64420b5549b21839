#include "FallbackTypeface.h"

namespace tolvar
{
namespace
{
// The last code point of the last private-use plane: no font assigns it a glyph of its own.
constexpr juce::juce_wchar unassigned = 0x10fffd;

// Borrowed glyph numbers: source + 1 above bit 22, which every glyph number (a glyph index, or a
// character code where JUCE numbers glyphs by character) stays below.
constexpr int glyphBits = 22;
constexpr int glyphMask = (1 << glyphBits) - 1;
// Sources that fit the top bits of a positive int.
constexpr int maxSources = 255;

struct Glyph
{
    int number = 0;
    float advance = 0.0f;
};

Glyph firstGlyph (juce::Typeface& typeface, juce::juce_wchar character)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    typeface.getGlyphPositions (juce::String::charToString (character), glyphs, offsets);
    if (glyphs.isEmpty() || offsets.size() < 2)
        return {};
    return { glyphs.getFirst(), offsets[1] - offsets[0] };
}

juce::Path outlineOf (juce::Typeface& typeface, int glyph)
{
    juce::Path path;
    typeface.getOutlineForGlyph (glyph, path);
    return path;
}
} // namespace

FallbackTypeface::FallbackTypeface (juce::Typeface::Ptr primaryTypeface, juce::StringArray installedFamilies,
                                    juce::String preferredStyle)
    : juce::Typeface (primaryTypeface->getName(), primaryTypeface->getStyle()),
      primary (std::move (primaryTypeface)),
      families (std::move (installedFamilies)),
      style (std::move (preferredStyle))
{
    families.removeRange (maxSources, families.size());
    loaded.resize ((size_t) families.size());
    triedLoading.resize ((size_t) families.size(), false);
}

juce::StringArray FallbackTypeface::installedFamiliesByCoverage()
{
    juce::StringArray ordered { juce::Font::getDefaultSansSerifFontName(),
                                "Noto Sans", "DejaVu Sans", "Noto Sans Symbols", "Noto Sans Symbols2",
                                "Noto Sans CJK SC", "Noto Sans CJK JP", "Noto Sans Arabic", "Noto Sans Hebrew",
                                "Noto Sans Devanagari", "Noto Sans Thai", "FreeSans", "Symbola",
                                "Segoe UI", "Segoe UI Symbol", "Microsoft YaHei", "Arial Unicode MS",
                                "Helvetica Neue", "Apple Symbols", "PingFang SC", "Hiragino Sans" };
    const auto installed = juce::Font::findAllTypefaceNames();
    juce::StringArray result;
    for (const auto& family : ordered)
        if (family == juce::Font::getDefaultSansSerifFontName() || installed.contains (family))
            result.addIfNotAlreadyThere (family);
    for (const auto& family : installed)
        result.addIfNotAlreadyThere (family);
    return result;
}

bool FallbackTypeface::hasCharacter (juce::Typeface& typeface, juce::juce_wchar character)
{
    // Spaces and controls have no outline in any font: the primary's own are right.
    if (juce::CharacterFunctions::isWhitespace (character) || character < 0x20)
        return true;

    const auto glyph = firstGlyph (typeface, character);
    const auto missing = firstGlyph (typeface, unassigned);
    if (glyph.number == missing.number)
        return false;

    // Numbered by character: a missing one is a copy of the box.
    return ! (juce::approximatelyEqual (glyph.advance, missing.advance)
              && outlineOf (typeface, glyph.number) == outlineOf (typeface, missing.number));
}

juce::Typeface::Ptr FallbackTypeface::installed (int index)
{
    if (! triedLoading[(size_t) index])
    {
        triedLoading[(size_t) index] = true;
        // Straight from the system: a font's own typeface lookup would come back here through the
        // look-and-feel.
        loaded[(size_t) index] = juce::Font::getDefaultTypefaceForFont (juce::Font (families[index], style, 12.0f));
    }
    return loaded[(size_t) index];
}

int FallbackTypeface::sourceFor (juce::juce_wchar character)
{
    const juce::ScopedLock sl (lock);
    if (const auto known = sources.find (character); known != sources.end())
        return known->second;

    // A candidate without glyphs of its own asks JUCE's fallback, which may lead back here.
    if (searching)
        return primarySource;
    const juce::ScopedValueSetter<bool> searchingNow (searching, true);

    int source = primarySource;
    if (! hasCharacter (*primary, character))
    {
        for (int i = 0; i < families.size(); ++i)
        {
            auto candidate = installed (i);
            if (candidate != nullptr && candidate.get() != this && hasCharacter (*candidate, character))
            {
                source = i;
                break;
            }
        }
    }
    sources.emplace (character, source);
    return source;
}

juce::Typeface::Ptr FallbackTypeface::sourceTypeface (int source)
{
    if (source == primarySource)
        return primary;
    const juce::ScopedLock sl (lock);
    return source >= 0 && source < (int) loaded.size() && loaded[(size_t) source] != nullptr ? loaded[(size_t) source] : primary;
}

juce::Typeface::Ptr FallbackTypeface::typefaceFor (juce::juce_wchar character)
{
    return sourceTypeface (sourceFor (character));
}

int FallbackTypeface::encode (int source, int glyph) noexcept
{
    return source == primarySource ? glyph : ((source + 1) << glyphBits) | (glyph & glyphMask);
}

int FallbackTypeface::sourceOf (int glyphNumber) noexcept
{
    return glyphNumber >= 0 && (glyphNumber >> glyphBits) > 0 ? (glyphNumber >> glyphBits) - 1 : primarySource;
}

int FallbackTypeface::glyphOf (int glyphNumber) noexcept
{
    return sourceOf (glyphNumber) == primarySource ? glyphNumber : glyphNumber & glyphMask;
}

// The text in runs of one source each: the primary's runs are laid out by the primary whole, so
// its kerning is untouched; borrowed characters follow with their own advances.
void FallbackTypeface::getGlyphPositions (const juce::String& text, juce::Array<int>& glyphs, juce::Array<float>& xOffsets)
{
    xOffsets.add (0.0f);
    float x = 0.0f;

    for (auto t = text.getCharPointer(); ! t.isEmpty();)
    {
        const auto runStart = t;
        const auto source = sourceFor (*t);
        int length = 0;
        while (! t.isEmpty() && sourceFor (*t) == source)
        {
            t.getAndAdvance();
            ++length;
        }

        const auto typeface = sourceTypeface (source);
        juce::Array<int> runGlyphs;
        juce::Array<float> runOffsets;
        typeface->getGlyphPositions (juce::String (runStart, (size_t) length), runGlyphs, runOffsets);

        for (int i = 0; i < runGlyphs.size(); ++i)
        {
            glyphs.add (encode (source, runGlyphs[i]));
            xOffsets.add (x + runOffsets[i + 1]);
        }
        x += runOffsets.isEmpty() ? 0.0f : runOffsets.getLast();
    }
}

float FallbackTypeface::getStringWidth (const juce::String& text)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    getGlyphPositions (text, glyphs, offsets);
    return offsets.getLast();
}

bool FallbackTypeface::getOutlineForGlyph (int glyphNumber, juce::Path& path)
{
    return sourceTypeface (sourceOf (glyphNumber))->getOutlineForGlyph (glyphOf (glyphNumber), path);
}

juce::EdgeTable* FallbackTypeface::getEdgeTableForGlyph (int glyphNumber, const juce::AffineTransform& transform,
                                                         float fontHeight)
{
    return sourceTypeface (sourceOf (glyphNumber))->getEdgeTableForGlyph (glyphOf (glyphNumber), transform, fontHeight);
}
} // namespace tolvar
