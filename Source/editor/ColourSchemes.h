#pragma once

#include "widgets/BarButton.h"
#include "widgets/Palette.h"

// The colour triples of the editor's filled toggle buttons: background, text and the colour the
// button tints towards while hovered.
namespace tolvar
{
struct ColourScheme
{
    juce::Colour background, text, hover;
};

inline const ColourScheme toggleOffScheme { Palette::graphite, juce::Colours::white, Palette::slate };
inline const ColourScheme toggleOnScheme { Palette::purple, juce::Colours::white,
                                           Palette::purple.interpolatedWith (juce::Colours::white, 0.18f) };
inline const ColourScheme limiterAggroScheme { juce::Colours::white, Palette::purple,
                                               Palette::purple.interpolatedWith (juce::Colours::white, 0.42f) };
inline const ColourScheme linkOffScheme { Palette::graphite, juce::Colours::white, Palette::pink };
inline const ColourScheme linkOnScheme { Palette::pink, juce::Colours::white,
                                         Palette::pink.interpolatedWith (juce::Colours::white, 0.18f) };

inline const ColourScheme& toggleScheme (bool on) { return on ? toggleOnScheme : toggleOffScheme; }

// Applies background and text, keeps the hover colour in the button's "hoverARGB" property.
inline void applyScheme (BarButton& button, const ColourScheme& scheme)
{
    button.setCustomColours (scheme.background, scheme.text);
    button.getProperties().set ("hoverARGB", (juce::int64) scheme.hover.getARGB());
    button.repaint();
}
} // namespace tolvar
