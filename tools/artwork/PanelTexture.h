#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tolvar::art
{

// Adds a fine, deterministic grain and faint horizontal brushing to every pixel inside area (in image
// pixels), so flat fills read as a material rather than as a flat colour. The same seed gives the same
// picture, so regenerating does not churn the committed images.
void addBrushedGrain (juce::Image& image, juce::Rectangle<int> area, float grainStrength, float brushStrength,
                      juce::int64 seed);

} // namespace tolvar::art
