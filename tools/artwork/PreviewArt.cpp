/*
 * Builds a preview by copying the background and scaling a context on it to logical pixels. Each
 * main knob image is then drawn rotated and scaled into its layout bounds. Each fader thumb is
 * drawn at a fixed fraction along its track.
 */
#include "PreviewArt.h"

#include "EditorLayout.h"

namespace tolvar::art
{
namespace
{
void placeKnob (juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> bounds, float angle)
{
    // Maps the image's width onto the bounds' width: a 416 px large knob drawn into 208 logical
    // pixels gives 0.5.
    const auto scale = bounds.getWidth() / static_cast<float> (image.getWidth());
    const auto half = static_cast<float> (image.getWidth()) * 0.5f;
    // The rotation is about the image's own centre and comes before scaling and moving, so the
    // knob turns in place.
    g.drawImageTransformed (image, juce::AffineTransform::rotation (angle, half, half)
                                       .scaled (scale)
                                       .translated (bounds.getX(), bounds.getY()));
}
} // namespace

juce::Image drawPreview (const Pictures& p)
{
    auto preview = p.background.createCopy();
    juce::Graphics g (preview);
    g.addTransform (juce::AffineTransform::scale (layout::artScale));

    // One image for each entry of mainKnobs, in the same order; the loop below indexes both by the
    // same i.
    const juce::Image* knobImages[] = { &p.purpleSmall, &p.purpleSmall, &p.purpleSmall, &p.purpleLarge,
                                        &p.blueLarge,   &p.blueSmall,   &p.blueSmall,   &p.whiteSmall };
    // Angles step by 0.6 rad from -2.4, so the eight knobs run from -2.4 to 1.8 rad.
    float angle = -2.4f;
    for (size_t i = 0; i < std::size (layout::mainKnobs); ++i, angle += 0.6f)
        placeKnob (g, *knobImages[i], layout::mainKnobs[i].bounds, angle);

    const juce::Image* thumbs[] = { &p.purpleThumb, &p.blueThumb };
    for (size_t i = 0; i < 2; ++i)
    {
        const auto track = layout::faders[i].reduced (layout::faderTrackInset, 0.0f);
        // One third of the thumb's travel: the track is 200 wide, minus 40 for the thumb leaves
        // 160, so the thumb's left edge sits about 53.3 px into the track.
        const auto left = track.getX() + (track.getWidth() - layout::thumbWidth) / 3.0f;
        g.drawImage (*thumbs[i], { left, track.getY(), layout::thumbWidth, 46.0f });
    }
    return preview;
}

} // namespace tolvar::art
