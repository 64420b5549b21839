#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tolvar
{

// Stack Blur: a close, fast approximation of a Gaussian blur. Each pass weighs the neighbours of a
// pixel with a triangle (weight r + 1 at the centre, falling by one per pixel), repeating the edge pixels
// beyond the border, and divides by the weight sum (r + 1)^2 with a multiply and a shift.
namespace StackBlur
{
    constexpr int maxRadius = 254;

    // The multiply-and-shift pair that stands for division by (radius + 1)^2: the largest shift whose
    // multiplier, rounded up, stays at most 512. These are the algorithm's usual tables.
    struct Divider
    {
        juce::uint32 multiplier;
        int shift;
    };
    Divider dividerFor (int radius);

    // Blurs every channel of an ARGB or single-channel image in place, horizontally then vertically.
    // The radius is limited to 1 ... maxRadius; a radius below 1 leaves the image unchanged.
    void blurInPlace (juce::Image& image, int radius);
} // namespace StackBlur

} // namespace tolvar
