/*
 * Paints an 80 x 92 fader thumb image. A drop shadow goes under a 62 px disc centred at (40, 35),
 * and the ring colour shows as a 4 px band around the inner disc. A 4 x 22 vertical grip bar in
 * the dot colour, at 0.9 alpha, goes on top.
 */
#include "ThumbArt.h"

namespace tolvar::art
{

juce::Image drawFaderThumb (const KnobColours& colours)
{
    constexpr float centreX = 40.0f, centreY = 35.0f, radius = 31.0f, ringWidth = 4.0f;

    juce::Image image (juce::Image::ARGB, thumbImageWidth, thumbImageHeight, true, juce::SoftwareImageType());
    juce::Graphics g (image);

    const juce::Rectangle<float> disc (centreX - radius, centreY - radius, radius * 2.0f, radius * 2.0f);
    juce::Path discPath;
    discPath.addEllipse (disc);

    // The shadow is drawn first, with radius 12 and a 7 px downward offset, so it spreads below
    // the disc.
    juce::DropShadow (juce::Colours::black.withAlpha (0.55f), 12, { 0, 7 }).drawForPath (g, discPath);

    g.setColour (colours.ring);
    g.fillEllipse (disc);
    g.setColour (colours.disc);
    g.fillEllipse (disc.reduced (ringWidth));

    g.setColour (colours.dot.withAlpha (0.9f));
    g.fillRoundedRectangle (centreX - 2.0f, centreY - 11.0f, 4.0f, 22.0f, 2.0f);

    return image;
}

} // namespace tolvar::art
