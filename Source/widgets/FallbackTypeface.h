#pragma once

#include <juce_graphics/juce_graphics.h>

#include <map>
#include <vector>

namespace tolvar
{
// A typeface that draws every character its primary typeface has exactly as the primary does
// (same glyphs, advances and kerning), and borrows the characters it lacks from installed fonts, so
// a preset called "Bäss ✓" or a name in any script shows its glyphs instead of empty boxes.
//
// JUCE 7 gives a typeface made from font data no working fallback: on Linux FreeType answers
// every character, a missing one with the font's box, so JUCE's own fallback never runs.
//
// Whether a typeface has a character is told by its glyph: a missing character gets the same
// glyph (or, where glyphs are numbered by character, the same outline and advance) as a code
// point no font assigns. Installed fonts are tried in the order given, each loaded once, and the
// answer for each character is kept. A character no font has is drawn as the primary's box.
class FallbackTypeface : public juce::Typeface
{
public:
    FallbackTypeface (juce::Typeface::Ptr primary, juce::StringArray installedFamilies, juce::String preferredStyle);

    // The families worth trying first on any platform (broad coverage), then every other
    // installed family.
    static juce::StringArray installedFamiliesByCoverage();

    // True when the typeface draws the character with a glyph of its own.
    static bool hasCharacter (juce::Typeface& typeface, juce::juce_wchar character);

    // The typeface that draws the character: the primary, an installed one, or the primary when
    // none has it.
    juce::Typeface::Ptr typefaceFor (juce::juce_wchar character);
    juce::Typeface::Ptr getPrimary() const { return primary; }

    float getAscent() const override { return primary->getAscent(); }
    float getDescent() const override { return primary->getDescent(); }
    float getHeightToPointsFactor() const override { return primary->getHeightToPointsFactor(); }
    float getStringWidth (const juce::String& text) override;
    void getGlyphPositions (const juce::String& text, juce::Array<int>& glyphs, juce::Array<float>& xOffsets) override;
    bool getOutlineForGlyph (int glyphNumber, juce::Path& path) override;
    juce::EdgeTable* getEdgeTableForGlyph (int glyphNumber, const juce::AffineTransform& transform, float fontHeight) override;
    bool isHinted() const override { return primary->isHinted(); }

private:
    static constexpr int primarySource = -1;

    // Which installed family draws the character (its index), or primarySource.
    int sourceFor (juce::juce_wchar character);
    juce::Typeface::Ptr installed (int index);
    juce::Typeface::Ptr sourceTypeface (int source);

    // Glyph numbers of borrowed glyphs carry their source above the primary's own range.
    static int encode (int source, int glyph) noexcept;
    static int sourceOf (int glyphNumber) noexcept;
    static int glyphOf (int glyphNumber) noexcept;

    juce::Typeface::Ptr primary;
    juce::StringArray families;
    juce::String style;

    juce::CriticalSection lock;
    std::map<juce::juce_wchar, int> sources;
    std::vector<juce::Typeface::Ptr> loaded;
    std::vector<bool> triedLoading;
    bool searching = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FallbackTypeface)
};
} // namespace tolvar
