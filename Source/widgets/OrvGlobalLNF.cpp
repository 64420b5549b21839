/*
 * Answers every typeface lookup with what resolveEmbeddedTypeface returns for that font.
 */
#include "OrvGlobalLNF.h"

#include "EmbeddedFonts.h"

namespace tolvar
{

juce::Typeface::Ptr OrvGlobalLNF::getTypefaceForFont (const juce::Font& font)
{
    return resolveEmbeddedTypeface (font);
}

} // namespace tolvar
