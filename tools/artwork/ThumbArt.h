#pragma once

#include "ArtColours.h"

namespace tolvar::art
{

inline constexpr int thumbImageWidth = 80;
inline constexpr int thumbImageHeight = 92;

// A fader thumb: a disc 62 px across in the upper part of the picture, with a 4 px ring in the family's
// darker colour and a short light grip line, over a soft translucent shadow that fades out before the
// lowest rows.
juce::Image drawFaderThumb (const KnobColours& colours);

} // namespace tolvar::art
