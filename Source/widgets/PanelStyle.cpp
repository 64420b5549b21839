/*
 * Builds the two stock card styles and a variant that makes a style's fill denser. Both factories
 * start from PanelStyle's defaults and then set all fifteen fields, so the header's defaults only
 * matter to callers that fill a style in themselves. withDenseFill takes its style by value and
 * returns the changed copy.
 */
#include "PanelStyle.h"

namespace tolvar
{

PanelStyle modalPanelStyle()
{
    PanelStyle style;
    // The first shadow is the wide, deep one, with large blur, spread and drop; the second below
    // is tighter and sits closer to the card.
    style.shadowColour1 = juce::Colours::black.withAlpha (0.48f);
    style.shadowBlur1 = 52;
    style.shadowSpread1 = 8.0f;
    style.shadowOffsetY1 = 16.0f;

    style.shadowColour2 = juce::Colours::black.withAlpha (0.23f);
    style.shadowBlur2 = 32;
    style.shadowSpread2 = 4.0f;
    style.shadowOffsetY2 = 5.0f;

    style.fillTop = juce::Colour::fromFloatRGBA (0.06f, 0.06f, 0.07f, 0.87f);
    style.fillBottom = juce::Colour::fromFloatRGBA (0.01f, 0.01f, 0.02f, 0.82f);
    style.borderColour = juce::Colours::white.withAlpha (0.2f);
    style.highlightColour = juce::Colours::white.withAlpha (0.1f);
    style.shadeColour = juce::Colours::black.withAlpha (0.24f);
    style.cornerRadius = 18.0f;
    style.borderThickness = 1.0f;
    return style;
}

PanelStyle accentPanelStyle (juce::Colour accent)
{
    PanelStyle style;
    style.shadowColour1 = juce::Colours::black.withAlpha (0.3f);
    style.shadowBlur1 = 36;
    style.shadowSpread1 = 5.0f;
    style.shadowOffsetY1 = 10.0f;

    // The second shadow takes the accent's own hue, brightened, so the card's inner glow matches
    // its tint instead of plain black.
    style.shadowColour2 = accent.brighter (0.24f).withAlpha (0.14f);
    style.shadowBlur2 = 24;
    style.shadowSpread2 = 2.0f;
    style.shadowOffsetY2 = 2.0f;

    // The top is lighter and slightly more opaque than the bottom (0.9 against 0.84), giving the
    // gradient its downward darkening.
    style.fillTop = accent.brighter (0.16f).withAlpha (0.9f);
    style.fillBottom = accent.darker (0.24f).withAlpha (0.84f);
    style.borderColour = juce::Colours::white.withAlpha (0.18f);
    style.highlightColour = juce::Colours::white.withAlpha (0.03f);
    style.shadeColour = juce::Colours::black.withAlpha (0.18f);
    style.cornerRadius = 18.0f;
    style.borderThickness = 1.0f;
    return style;
}

PanelStyle withDenseFill (PanelStyle style, float minimumAlpha)
{
    // Alpha only ever rises and RGB is kept: with the default 0.98, modal fillTop goes from 0.87
    // to 0.98, while a colour already at 0.99 stays. Only the two fill colours change; shadows,
    // border, highlight and shade keep their alpha.
    const auto dense = [minimumAlpha] (juce::Colour c) { return c.withAlpha (juce::jmax (c.getFloatAlpha(), minimumAlpha)); };
    style.fillTop = dense (style.fillTop);
    style.fillBottom = dense (style.fillBottom);
    return style;
}

} // namespace tolvar
