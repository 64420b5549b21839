/*
 * Paints a knob into a transparent square image shape.size pixels wide. The ring colour fills the
 * whole square first, then the disc is drawn inset by ringWidth, and last the pointer dot is
 * drawn, centred horizontally with its top at dotTop.
 */
#include "KnobArt.h"

namespace tolvar::art
{

juce::Image drawKnob (const KnobShape& shape, const KnobColours& colours)
{
    juce::Image image (juce::Image::ARGB, shape.size, shape.size, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    const auto square = image.getBounds().toFloat();

    if (shape.ringWidth > 0.0f)
    {
        g.setColour (colours.ring);
        g.fillEllipse (square);
    }

    g.setColour (colours.disc);
    // With ringWidth 0 the disc fills the square; otherwise the ring shows as the band left around
    // the disc.
    g.fillEllipse (square.reduced (shape.ringWidth));

    // The diameter is dotBottom - dotTop, so the large knob's dot (44 to 69) is 25 px across.
    const auto dotDiameter = shape.dotBottom - shape.dotTop;
    g.setColour (colours.dot);
    g.fillEllipse (square.getCentreX() - dotDiameter * 0.5f, shape.dotTop, dotDiameter, dotDiameter);

    return image;
}

} // namespace tolvar::art
