/*
 * Named colours and font makers for the plot drawing. Each colour is a fixed palette entry or a
 * blended or translucent form of one, and each font function builds an embedded face at the height
 * asked for.
 */
#pragma once

#include "widgets/EmbeddedFonts.h"
#include "widgets/Palette.h"

// The look of the renderer's plots: the product's palette and embedded faces on a dark page.
namespace tolvar::render::plotStyle
{
inline const juce::Colour page = Palette::ink;
inline const juce::Colour card = Palette::graphite;
// The plot area is the page colour moved 35% of the way toward the card colour, so its shade falls
// between the two.
inline const juce::Colour plotArea = Palette::ink.interpolatedWith (Palette::graphite, 0.35f);
inline const juce::Colour majorGrid = Palette::slate;
inline const juce::Colour minorGrid = Palette::charcoal;
inline const juce::Colour text = Palette::offWhite;
// The same colour as text at 62% opacity, for dimmer labels.
inline const juce::Colour quietText = Palette::offWhite.withAlpha (0.62f);
inline const juce::Colour accent = Palette::purple;
inline const juce::Colour primaryTrace = Palette::pink;
inline const juce::Colour secondaryTrace = Palette::cream.withAlpha (0.78f);

inline juce::Font bold (float height) { return makeFont (EmbeddedFace::MontserratBold, height); }
inline juce::Font medium (float height) { return makeFont (EmbeddedFace::MontserratMedium, height); }
inline juce::Font light (float height) { return makeFont (EmbeddedFace::MontserratLight, height); }
} // namespace tolvar::render::plotStyle
