/*
 * Renders the editor background into a transparent ARGB image that is artScale times the editor's
 * logical size. A first scaled context paints the panel and top-bar gradients, and it is scoped so
 * that it ends before the grain pass edits the image's pixels directly. A second scaled context
 * then draws the top-bar edge, the panel features and both logos over the grained base. Every
 * helper works in logical editor pixels and relies on the caller's transform.
 */
#include "BackgroundArt.h"

#include "ArtColours.h"
#include "BackgroundFeatures.h"
#include "EditorLayout.h"
#include "LogoArt.h"
#include "PanelTexture.h"

namespace tolvar::art
{
namespace
{
// The whole editor in logical pixels: with editorWidth 896 and editorHeight 528, this is 0,0
// 896x528.
juce::Rectangle<float> editorArea()
{
    return { 0.0f, 0.0f, static_cast<float> (layout::editorWidth), static_cast<float> (layout::editorHeight) };
}

void fillPanel (juce::Graphics& g)
{
    const auto area = editorArea();
    // A vertical gradient from panelTop at the top bar's lower edge down to panelBottom at the
    // bottom. The strip above y = 64 gets the flat start colour, and fillTopBar paints over it
    // later.
    g.setGradientFill ({ panelTop, 0.0f, layout::topBarHeight, panelBottom, 0.0f, area.getBottom(), false });
    g.fillRect (area);

    // A soft vignette keeps the eye in the middle and darkens the corners a little.
    juce::ColourGradient vignette (juce::Colours::transparentBlack, area.getCentreX(), area.getCentreY() + 40.0f,
                                   juce::Colours::black.withAlpha (0.32f), 0.0f, area.getBottom(), true);
    // The radial gradient's radius is the distance from its centre to the point (0, bottom), so
    // the darkening reaches its full 0.32 alpha at the lower corners.
    g.setGradientFill (vignette);
    g.fillRect (area);
}

void fillTopBar (juce::Graphics& g)
{
    const auto bar = editorArea().withHeight (layout::topBarHeight);
    g.setGradientFill ({ topBarTop, 0.0f, 0.0f, topBarBottom, 0.0f, bar.getBottom(), false });
    g.fillRect (bar);
}

void drawTopBarEdge (juce::Graphics& g)
{
    const auto bottom = layout::topBarHeight;
    const auto width = static_cast<float> (layout::editorWidth);

    // A 10 px shadow falls from the bar onto the panel, fading from 0.45 black to clear.
    g.setGradientFill ({ juce::Colours::black.withAlpha (0.45f), 0.0f, bottom,
                         juce::Colours::transparentBlack, 0.0f, bottom + 10.0f, false });
    g.fillRect (0.0f, bottom, width, 10.0f);

    // Over the shadow go a 1 px black line just above the edge and then a half-pixel highlight
    // just below it.
    g.setColour (juce::Colours::black);
    g.fillRect (0.0f, bottom - 1.0f, width, 1.0f);
    g.setColour (panelTop.brighter (0.5f).withAlpha (0.5f));
    g.fillRect (0.0f, bottom, width, 0.5f);
}

// Maps a logical rectangle onto the image's pixel grid, rounding outward. With artScale 2, the
// panel below the bar (0,64 896x464) becomes 0,128 1792x928.
juce::Rectangle<int> inImagePixels (juce::Rectangle<float> logical)
{
    return (logical * layout::artScale).getSmallestIntegerContainer();
}
} // namespace

juce::Image drawBackground (const ArtFonts& fonts)
{
    // Cleared to transparent; for this layout the image is 1792 x 1056.
    juce::Image image (juce::Image::ARGB, juce::roundToInt (layout::editorWidth * layout::artScale),
                       juce::roundToInt (layout::editorHeight * layout::artScale), true, juce::SoftwareImageType());
    const auto scale = juce::AffineTransform::scale (layout::artScale);
    const auto barArea = editorArea().withHeight (layout::topBarHeight);

    {
        juce::Graphics g (image);
        g.addTransform (scale);
        fillPanel (g);
        fillTopBar (g);
    }

    // The panel gets strong grain with brushing, and the bar gets fine grain without brushing. The
    // fixed, distinct seeds make both textures the same on every run.
    addBrushedGrain (image, inImagePixels (editorArea().withTrimmedTop (layout::topBarHeight)), 3.5f, 2.5f, 0x70a1);
    addBrushedGrain (image, inImagePixels (barArea), 1.5f, 0.0f, 0x70a2);

    juce::Graphics g (image);
    g.addTransform (scale);
    // The edge, features and logos go on after the grain, so their lines and shadows carry no
    // noise.
    drawTopBarEdge (g);
    drawKnobShadows (g);
    drawLargeKnobScales (g);
    drawFaderTracks (g);
    drawMeterFrame (g, fonts);
    drawMakerLogo (g, fonts);
    drawProductLogo (g, fonts);
    return image;
}

} // namespace tolvar::art
