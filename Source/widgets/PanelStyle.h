#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tolvar
{

// The look of a card panel: two soft shadows inside the card, a vertical gradient fill, a faint top
// highlight, a darker bottom band and a thin border. Transparent shadow colours switch a shadow off.
struct PanelStyle
{
    juce::Colour shadowColour1 { juce::Colours::transparentBlack };
    int shadowBlur1 = 52;
    float shadowSpread1 = 8.0f;
    float shadowOffsetY1 = 16.0f;

    juce::Colour shadowColour2 { juce::Colours::transparentBlack };
    int shadowBlur2 = 28;
    float shadowSpread2 = 2.0f;
    float shadowOffsetY2 = 3.0f;

    juce::Colour fillTop { juce::Colours::transparentBlack };
    juce::Colour fillBottom { juce::Colours::transparentBlack };
    juce::Colour borderColour { juce::Colours::transparentBlack };
    juce::Colour highlightColour { juce::Colours::transparentBlack };
    juce::Colour shadeColour { juce::Colours::transparentBlack };

    float cornerRadius = 18.0f;
    float borderThickness = 1.0f;
};

// The dark, slightly translucent card of dialogs, side panels and panel-mode overlays.
PanelStyle modalPanelStyle();

// A card tinted by an accent colour (the preset list call-out uses the slate accent).
PanelStyle accentPanelStyle (juce::Colour accent);

// The same card with a fill dense enough that text behind it does not compete with the text on it:
// each fill colour at least minimumAlpha opaque. For cards that open over the controls (side panels,
// the preset list, hover help) rather than over a dimmed backdrop.
PanelStyle withDenseFill (PanelStyle style, float minimumAlpha = 0.98f);

} // namespace tolvar
