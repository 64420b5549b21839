/*
 * Paints a card panel from a PanelStyle in a fixed order, all clipped to the rounded card. The
 * order is two blurred shadows from the shadow image cache, a vertical gradient fill, a top
 * highlight band fading downwards, a bottom shade band fading upwards, and finally the border. The
 * graphics state is saved and restored around the painting, so the clip does not leak to the
 * caller.
 */
#include "PanelPainter.h"

#include "ShadowImageCache.h"

namespace tolvar
{
namespace
{
    void fillTopHighlight (juce::Graphics& g, juce::Rectangle<float> b, juce::Colour colour)
    {
        // Both bands sit 1.5 px inside the card on every side; their sizes are floored at 0 for
        // cards under 3 px.
        const float innerWidth = juce::jmax (0.0f, b.getWidth() - 3.0f);
        const float innerHeight = juce::jmax (0.0f, b.getHeight() - 3.0f);
        // The highlight covers 46% of the card's height, or less when the inset height is smaller:
        // for a 100 px card, 46 px starting at y + 1.5.
        const juce::Rectangle<float> band (b.getX() + 1.5f, b.getY() + 1.5f, innerWidth,
                                           juce::jmin (innerHeight, 0.46f * b.getHeight()));
        const float centreX = band.getCentreX();

        g.setGradientFill (juce::ColourGradient (colour, centreX, band.getY(), colour.withAlpha (0.0f), centreX,
                                                 band.getBottom(), false));
        g.fillRect (band);
    }

    void fillBottomShade (juce::Graphics& g, juce::Rectangle<float> b, juce::Colour colour)
    {
        const float innerWidth = juce::jmax (0.0f, b.getWidth() - 3.0f);
        const float innerHeight = juce::jmax (0.0f, b.getHeight() - 3.0f);
        const float bandHeight = juce::jmin (innerHeight, 0.52f * b.getHeight());
        // Aligns the band's bottom with the inset bottom: for 100 px, innerHeight is 97 and the
        // band is 52, so the top is y + 1.5 + 45 = y + 46.5.
        const float bandTop = b.getY() + 1.5f + innerHeight - bandHeight;
        const juce::Rectangle<float> band (b.getX() + 1.5f, bandTop, innerWidth, bandHeight);
        const float centreX = band.getCentreX();

        g.setGradientFill (juce::ColourGradient (colour.withAlpha (0.0f), centreX, bandTop, colour, centreX,
                                                 bandTop + bandHeight, false));
        g.fillRect (band);
    }
} // namespace

void drawPanel (juce::Graphics& g, juce::Rectangle<float> bounds, const PanelStyle& style)
{
    const juce::Graphics::ScopedSaveState saved (g);

    juce::Path card;
    card.addRoundedRectangle (bounds, style.cornerRadius);
    // Clipping to the card keeps the shadows and the square-cornered bands inside the rounded
    // shape.
    g.reduceClipRegion (card);

    drawPanelShadow (g, bounds, style.cornerRadius, style.shadowColour1, style.shadowBlur1, style.shadowSpread1,
                     style.shadowOffsetY1);
    drawPanelShadow (g, bounds, style.cornerRadius, style.shadowColour2, style.shadowBlur2, style.shadowSpread2,
                     style.shadowOffsetY2);

    g.setGradientFill (juce::ColourGradient (style.fillTop, bounds.getX(), bounds.getY(), style.fillBottom,
                                             bounds.getX(), bounds.getBottom(), false));
    g.fillPath (card);

    fillTopHighlight (g, bounds, style.highlightColour);
    fillBottomShade (g, bounds, style.shadeColour);

    // Moving the border half a pixel inwards keeps more of its stroke inside the clip.
    const juce::Rectangle<float> borderBounds (bounds.getX() + 0.5f, bounds.getY() + 0.5f,
                                               juce::jmax (0.0f, bounds.getWidth() - 1.0f),
                                               juce::jmax (0.0f, bounds.getHeight() - 1.0f));
    g.setColour (style.borderColour);
    g.drawRoundedRectangle (borderBounds, style.cornerRadius, style.borderThickness);
}

void drawPanelShadow (juce::Graphics& g, juce::Rectangle<float> bounds, float cornerRadius, juce::Colour colour,
                      int blur, float spread, float offsetY)
{
    // An empty clip (an off-screen or zero-sized card) needs no blurred image at all.
    if (colour.getAlpha() == 0 || g.getClipBounds().isEmpty())
        return;

    // The shadow shape is the card grown by spread on each side, and at least 1 px: a 200 x 100
    // card with spread 4 gives 208 x 108.
    const int shapeWidth = juce::jmax (1, juce::roundToInt (juce::jmax (0.0f, bounds.getWidth() + 2.0f * spread)));
    const int shapeHeight = juce::jmax (1, juce::roundToInt (juce::jmax (0.0f, bounds.getHeight() + 2.0f * spread)));
    const auto image = getShadowImage (shapeWidth, shapeHeight, cornerRadius, colour, blur);
    const int margin = shadowImageMargin (blur);

    // Places the grown shape over the card, moved down by offsetY, and shifts it up and left by
    // the margin that shadowImageMargin gives for this blur.
    const int left = juce::roundToInt (bounds.getX() - spread) - margin;
    const int top = juce::roundToInt (bounds.getY() - spread + offsetY) - margin;

    g.drawImageTransformed (image, juce::AffineTransform::translation ((float) left, (float) top), true);
}

} // namespace tolvar
