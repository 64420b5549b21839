#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tolvar::art
{

struct Pictures
{
    juce::Image background, purpleLarge, purpleSmall, blueLarge, blueSmall, whiteSmall, purpleThumb, blueThumb;
};

// The background with the main knobs and fader thumbs placed on it as the editor places them (knobs at
// mid-range, thumbs at one third), for judging the art as a whole. Not an asset.
juce::Image drawPreview (const Pictures& pictures);

} // namespace tolvar::art
