/*
 * Loads the three TrueType faces from a folder, where a missing, unreadable or empty file leaves
 * just that typeface null. isComplete reports whether all three loaded, and sized builds a font of
 * a given height and extra kerning from one of them.
 */
#include "ArtFonts.h"

namespace tolvar::art
{
namespace
{
juce::Typeface::Ptr loadTypeface (const juce::File& file)
{
    juce::MemoryBlock bytes;

    if (! file.loadFileAsData (bytes) || bytes.isEmpty())
        return nullptr;

    return juce::Typeface::createSystemTypefaceFor (bytes.getData(), bytes.getSize());
}
} // namespace

ArtFonts ArtFonts::loadFrom (const juce::File& folder)
{
    return { loadTypeface (folder.getChildFile ("MontserratBold.ttf")),
             loadTypeface (folder.getChildFile ("MontserratMedium.ttf")),
             loadTypeface (folder.getChildFile ("JostBlack.ttf")) };
}

bool ArtFonts::isComplete() const
{
    return montserratBold != nullptr && montserratMedium != nullptr && jostBlack != nullptr;
}

juce::Font ArtFonts::sized (const juce::Typeface::Ptr& typeface, float height, float extraKerning)
{
    auto font = juce::Font (typeface).withHeight (height);
    font.setExtraKerningFactor (extraKerning);
    return font;
}

} // namespace tolvar::art
