#pragma once

#include "ArtFonts.h"

namespace tolvar::art
{

// The maker's logo at the left of the top bar and the product's logo in its purple frame at the top
// right of the panel; logical editor pixels.
void drawMakerLogo (juce::Graphics& g, const ArtFonts& fonts);
void drawProductLogo (juce::Graphics& g, const ArtFonts& fonts);

} // namespace tolvar::art
