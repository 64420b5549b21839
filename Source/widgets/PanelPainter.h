#pragma once

#include "PanelStyle.h"

namespace tolvar
{

// Draws a card panel over bounds. Everything stays inside the rounded card: the two shadows darken its
// inside, mostly towards the bottom because of their downward offsets. Nothing shows for empty bounds.
void drawPanel (juce::Graphics& g, juce::Rectangle<float> bounds, const PanelStyle& style);

// Composites the cached blurred shape of bounds grown by spread on each side and moved down by offsetY,
// in the graphics context's current colour; the shadow colour contributes its alpha through the image.
// A fully transparent colour draws nothing.
void drawPanelShadow (juce::Graphics& g, juce::Rectangle<float> bounds, float cornerRadius, juce::Colour colour,
                      int blur, float spread, float offsetY);

} // namespace tolvar
