/*
 * Draws the two logos in logical pixels onto a context the caller has scaled. The maker's mark and
 * name are centred together as one group in the top-bar logo area. The product name sits in a
 * rounded frame that has a shadow, a tinted fill and a purple outline.
 */
#include "LogoArt.h"

#include "ArtColours.h"
#include "EditorLayout.h"

namespace tolvar::art
{

void drawMakerLogo (juce::Graphics& g, const ArtFonts& fonts)
{
    const auto font = ArtFonts::sized (fonts.montserratBold, 19.0f, 0.06f);
    const juce::String name ("Orvane");
    constexpr float markSize = 18.0f, gap = 8.0f;

    const auto area = layout::makerLogoArea;
    // The mark, gap and text are measured together, so the whole group is centred in
    // makerLogoArea, not the text alone.
    const auto total = markSize + gap + font.getStringWidthFloat (name);
    const auto left = area.getCentreX() - total * 0.5f;

    // The mark: a purple ring holding a light dot, an "o" that doubles as a knob seen from above.
    const auto mark = juce::Rectangle<float> (markSize, markSize).withPosition (left, area.getCentreY() - markSize * 0.5f);
    g.setColour (brandPurple);
    // Reducing by half the stroke width keeps the 3.5 px ring inside the 18 px mark.
    g.drawEllipse (mark.reduced (1.75f), 3.5f);
    g.setColour (lightLine);
    g.fillEllipse (juce::Rectangle<float> (5.0f, 5.0f).withCentre (mark.getCentre()));

    g.setFont (font);
    g.setColour (lightLine);
    // The text box starts after the mark and gap. It is wider than the text, and centredLeft keeps
    // the text against the box's left edge.
    g.drawText (name, juce::Rectangle<float> (left + markSize + gap, area.getY(), total, area.getHeight()),
                juce::Justification::centredLeft, false);
}

void drawProductLogo (juce::Graphics& g, const ArtFonts& fonts)
{
    const auto frame = layout::productLogoFrame;

    juce::Path framePath;
    framePath.addRoundedRectangle (frame, 8.0f);
    // The shadow is drawn first, so the translucent fill and the stroke lie over it.
    juce::DropShadow (juce::Colours::black.withAlpha (0.35f), 8, { 0, 3 }).drawForPath (g, framePath);

    g.setColour (brandPurple.withAlpha (0.22f));
    g.fillPath (framePath);
    g.setColour (brandPurple);
    g.strokePath (framePath, juce::PathStrokeType (2.5f));

    g.setFont (ArtFonts::sized (fonts.jostBlack, 27.0f, 0.04f));
    g.setColour (lightLine);
    // The name is centred in the frame and drawn half a pixel lower.
    g.drawText ("Tolvar", frame.translated (0.0f, 0.5f), juce::Justification::centred, false);
}

} // namespace tolvar::art
