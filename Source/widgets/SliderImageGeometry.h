#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tolvar
{

// Places a knob picture (pointer at 12 o'clock) in a component: turned by angleRadians (clockwise from
// 12 o'clock) about its own centre, scaled uniformly to fit the smaller side, centred on the longer one.
juce::AffineTransform knobImageTransform (juce::Rectangle<int> imageSize, int componentWidth,
                                          int componentHeight, float angleRadians);

// Where a fader thumb of thumbWidth x thumbHeight is drawn for a value at proportion (0..1) of the
// track area trackX, trackY, trackWidth, trackHeight: it travels the track's width minus its own and is
// centred vertically; the position is cut to whole pixels.
juce::Rectangle<int> faderThumbBounds (double proportion, int trackX, int trackY, int trackWidth,
                                       int trackHeight, double thumbWidth, double thumbHeight);

} // namespace tolvar
