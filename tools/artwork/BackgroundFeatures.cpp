/*
 * Draws the panel features that lie under the editor's controls, taking every position from the
 * shared layout tables. Shadows are JUCE drop shadows on paths, the scale ticks are lines, and the
 * fader grooves are rounded rectangles. The meter frame's outline is clipped to leave a gap for
 * its caption. Each function expects a context already scaled to logical pixels, as drawBackground
 * sets up.
 */
#include "BackgroundFeatures.h"

#include "ArtColours.h"
#include "EditorLayout.h"

namespace tolvar::art
{
namespace
{
// Blurs a black copy of the shape with the given radius and offset; both are in the context's
// logical units.
void drawSoftShadow (juce::Graphics& g, const juce::Path& shape, float alpha, int radius, juce::Point<int> offset)
{
    juce::DropShadow (juce::Colours::black.withAlpha (alpha), radius, offset).drawForPath (g, shape);
}

juce::Path ellipsePath (juce::Rectangle<float> bounds)
{
    juce::Path path;
    path.addEllipse (bounds);
    return path;
}
} // namespace

void drawKnobShadows (juce::Graphics& g)
{
    for (const auto& knob : layout::mainKnobs)
    {
        // Shadow radius and drop scale with the knob. For an 80 px knob the wide shadow has radius
        // 13 and drops 6, and the tight one has radius 4 and drops 2. For a 208 px knob these
        // become 33 and 15, then 10 and 4.
        const auto size = knob.bounds.getWidth();
        // A wide faint shadow for depth, then a tight darker one where the knob meets the panel.
        drawSoftShadow (g, ellipsePath (knob.bounds), 0.45f, juce::roundToInt (size * 0.16f),
                        { 0, juce::roundToInt (size * 0.07f) });
        drawSoftShadow (g, ellipsePath (knob.bounds.reduced (2.0f)), 0.6f, juce::roundToInt (size * 0.05f),
                        { 0, juce::roundToInt (size * 0.02f) });
    }
}

void drawLargeKnobScales (juce::Graphics& g)
{
    constexpr int ticks = 11;
    constexpr float sweepStart = -0.8f * juce::MathConstants<float>::pi; // 1.2 pi, seen from 12 o'clock
    constexpr float sweep = 1.6f * juce::MathConstants<float>::pi;

    for (const auto& knob : layout::mainKnobs)
    {
        if (! knob.large)
            continue;

        const auto centre = knob.bounds.getCentre();
        const auto radius = knob.bounds.getWidth() * 0.5f;

        for (int i = 0; i < ticks; ++i)
        {
            // The 11 ticks cover 1.6 pi in 10 equal steps from -0.8 pi, so tick 5 sits at angle 0,
            // straight up. The direction uses sin and -cos because angles run clockwise from 12
            // o'clock and y grows downward.
            const auto angle = sweepStart + sweep * static_cast<float> (i) / (ticks - 1);
            // The two end ticks and the middle tick are major: longer, brighter and thicker.
            const bool major = i == 0 || i == ticks / 2 || i == ticks - 1;
            // Ticks start 9 px outside the knob's edge. For a 208 px knob (radius 104) they run
            // from 113 to 118, or to 121 for a major tick.
            const auto inner = radius + 9.0f, outer = radius + (major ? 17.0f : 14.0f);
            const juce::Point<float> direction (std::sin (angle), -std::cos (angle));

            g.setColour (lightLine.withAlpha (major ? 0.55f : 0.3f));
            g.drawLine ({ centre + direction * inner, centre + direction * outer }, major ? 2.0f : 1.5f);
        }
    }
}

void drawMeterFrame (juce::Graphics& g, const ArtFonts& fonts)
{
    // The frame grows 10 px on each side, 8 px at the top and 10 px at the bottom. For the meter
    // at 425,76 48x272, that gives 415,68 68x290.
    const auto frame = layout::meter.expanded (10.0f, 8.0f).withBottom (layout::meter.getBottom() + 10.0f);
    constexpr float radius = 10.0f;

    g.setColour (juce::Colours::black.withAlpha (0.22f));
    g.fillRoundedRectangle (frame, radius);

    // The caption sits in a gap of the frame's lower edge.
    const auto captionFont = ArtFonts::sized (fonts.montserratBold, 11.0f, 0.12f);
    const auto captionWidth = captionFont.getStringWidthFloat ("OUT");
    // The caption box is the text width plus 10 px, centred on the frame's bottom line so that it
    // straddles the stroke.
    const auto caption = juce::Rectangle<float> (captionWidth + 10.0f, 12.0f)
                             .withCentre ({ frame.getCentreX(), frame.getBottom() });

    {
        // Saving the state limits the clip exclusion to the outline stroke, so the caption drawn
        // afterwards is not clipped away.
        juce::Graphics::ScopedSaveState state (g);
        g.excludeClipRegion (caption.getSmallestIntegerContainer());
        g.setColour (lightLine.withAlpha (0.7f));
        g.drawRoundedRectangle (frame, radius, 1.5f);
    }

    g.setColour (lightLine);
    g.setFont (captionFont);
    // Drawn one pixel right and half a pixel down from the gap's centre.
    g.drawText ("OUT", caption.translated (1.0f, 0.5f), juce::Justification::centred, false);
}

void drawFaderTracks (juce::Graphics& g)
{
    for (const auto& fader : layout::faders)
    {
        // The groove spans the travel of the thumb's centre (track inset plus half the thumb width
        // on each side), extended 10 px at each end. For the fader at x 144, width 224, it runs
        // from 166 to 346.
        const auto left = fader.getX() + layout::faderTrackInset + layout::thumbWidth * 0.5f - 10.0f;
        const auto right = fader.getRight() - layout::faderTrackInset - layout::thumbWidth * 0.5f + 10.0f;
        // Set at the height of the thumb's disc centre, so the groove lies under the disc.
        const auto centreY = fader.getY() + layout::thumbDiscCentreY;

        const juce::Rectangle<float> groove (left, centreY - 3.0f, right - left, 6.0f);
        juce::Path groovePath;
        groovePath.addRoundedRectangle (groove, 3.0f);
        drawSoftShadow (g, groovePath, 0.5f, 6, { 0, 2 });

        // First a dark 6 px groove, then a light inner line reduced by 1 px at each end and 1.5 px
        // top and bottom, which leaves a 3 px strip.
        g.setColour (juce::Colours::black.withAlpha (0.45f));
        g.fillRoundedRectangle (groove, 3.0f);
        g.setColour (lightLine.withAlpha (0.8f));
        g.fillRoundedRectangle (groove.reduced (1.0f, 1.5f), 1.5f);
    }
}

} // namespace tolvar::art
