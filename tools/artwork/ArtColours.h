#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tolvar::art
{

// The flat colours of a knob family: the disc, its darker ring, and the pointer dot.
struct KnobColours
{
    juce::Colour disc, ring, dot;
};

inline const KnobColours purpleKnob { juce::Colour (0xff821782), juce::Colour (0xff461d6b), juce::Colour (0xffe6e7e8) };
inline const KnobColours tealKnob   { juce::Colour (0xff187f7f), juce::Colour (0xff1b5957), juce::Colour (0xffe6e7e8) };
inline const KnobColours lightKnob  { juce::Colour (0xffe6e7e8), juce::Colour (0xffc4c6c8), juce::Colour (0xff2d2d2d) };

// The background.
inline const juce::Colour panelTop    { 0xff134043 };
inline const juce::Colour panelBottom { 0xff0b2a2c };
inline const juce::Colour topBarTop    { 0xff181a1b };
inline const juce::Colour topBarBottom { 0xff0f1011 };
inline const juce::Colour lightLine    { 0xffe6e7e8 };
inline const juce::Colour brandPurple  { 0xff821782 };

} // namespace tolvar::art
