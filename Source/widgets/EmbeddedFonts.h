#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tolvar
{

// The four TrueType faces compiled into the plug-in. Every piece of text in the UI uses one of them.
enum class EmbeddedFace
{
    MontserratMedium, // regular text, and the answer whenever nothing else fits
    MontserratLight,
    MontserratBold,
    JostBlack         // large numeric readouts and knob values
};

// Creates all four typefaces if they do not exist yet. Safe to call from any thread, any number of times.
void loadEmbeddedTypefaces();

// The process-wide typeface of one face, created on first use. It draws what the embedded font has
// exactly as the font does and borrows any other character from an installed font that has it
// (FallbackTypeface). Null only when the embedded bytes are missing or cannot be read as a font
// (Montserrat Medium is then also the answer for the others).
juce::Typeface::Ptr getEmbeddedTypeface (EmbeddedFace face);

// Maps any requested font onto an embedded face by its family name and weight:
// "...montserrat...light..." (in the family or the style) -> Light, "...montserrat..." bold -> Bold,
// "...montserrat..." -> Medium,
// "...jost..." -> Jost Black, anything else -> Montserrat Medium.
EmbeddedFace chooseEmbeddedFace (const juce::Font& requested);
juce::Typeface::Ptr resolveEmbeddedTypeface (const juce::Font& requested);

// A font that draws with the embedded typeface of the face at the given height (limited by JUCE to
// 0.1 ... 10000), characters the face lacks included.
juce::Font makeFont (EmbeddedFace face, float height);

} // namespace tolvar
