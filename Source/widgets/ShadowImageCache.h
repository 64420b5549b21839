#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tolvar
{

// The blurred image of a rounded rectangle of w x h pixels (at least 1 x 1) filled with colour, with a
// transparent margin of 2 * blur + 6 pixels around it, blur at least 2. Each distinct (size, radius to
// 0.01 px, blur, colour) is rendered once and kept for the life of the process, so repaints only
// composite. Message thread only.
juce::Image getShadowImage (int w, int h, float cornerRadius, juce::Colour colour, int blur);

// The transparent margin around the shape in an image of getShadowImage.
int shadowImageMargin (int blur);

} // namespace tolvar
