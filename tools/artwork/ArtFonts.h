#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tolvar::art
{

// The embedded fonts, read from the files the build embeds (build-tree "fonts" folder), so the logos
// are lettered in the same faces as the plug-in's text.
struct ArtFonts
{
    juce::Typeface::Ptr montserratBold, montserratMedium, jostBlack;

    // Empty result (all null) when a file is missing or unreadable; check with isComplete().
    static ArtFonts loadFrom (const juce::File& folder);
    bool isComplete() const;

    static juce::Font sized (const juce::Typeface::Ptr& typeface, float height, float extraKerning = 0.0f);
};

} // namespace tolvar::art
