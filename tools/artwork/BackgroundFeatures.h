#pragma once

#include "ArtFonts.h"

namespace tolvar::art
{

// The features of the panel, drawn in logical editor pixels (the caller scales the context).
void drawKnobShadows (juce::Graphics& g);
void drawLargeKnobScales (juce::Graphics& g);
void drawMeterFrame (juce::Graphics& g, const ArtFonts& fonts);
void drawFaderTracks (juce::Graphics& g);

} // namespace tolvar::art
