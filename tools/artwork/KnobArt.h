#pragma once

#include "ArtColours.h"

namespace tolvar::art
{

// A knob picture: a flat disc filling the square (corners transparent), an optional darker ring round
// the edge, and a round pointer dot on the vertical centre line spanning rows dotTop .. dotBottom - 1
// (the pointer is at 12 o'clock; the look-and-feel turns the picture to the value).
struct KnobShape
{
    int size;
    float ringWidth;   // 0 for no ring
    float dotTop;
    float dotBottom;
};

inline constexpr KnobShape largeKnob { 416, 15.0f, 44.0f, 69.0f };
inline constexpr KnobShape smallKnob { 160, 0.0f, 20.0f, 40.0f };
inline constexpr KnobShape legacyKnob { 128, 0.0f, 16.0f, 32.0f };

juce::Image drawKnob (const KnobShape& shape, const KnobColours& colours);

} // namespace tolvar::art
