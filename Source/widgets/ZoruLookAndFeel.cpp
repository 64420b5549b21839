/*
 * Loads the eight embedded pictures and the embedded typefaces at construction. When JUCE asks for
 * a slider to be drawn, it picks a picture from that slider's properties. Rotary sliders turn the
 * knob picture to the value's angle across the whole component. Horizontal linear sliders draw the
 * thumb picture at the value's position. An unusable picture, an unknown property value or another
 * linear style falls back to LookAndFeel_V4 drawing.
 */
#include "ZoruLookAndFeel.h"

#include "EmbeddedFonts.h"
#include "EmbeddedImages.h"
#include "SliderImageGeometry.h"

namespace tolvar
{
namespace
{
bool hasPixels (const juce::Image& image)
{
    // An invalid or zero-sized image is handled like an unknown name, so the stock drawing is used
    // instead of drawing nothing.
    return image.isValid() && image.getWidth() > 0 && image.getHeight() > 0;
}
} // namespace

ZoruLookAndFeel::ZoruLookAndFeel()
    : knobPurpleLarge (embeddedImage ("KNOB_PURPLE_LARGE_png")),
      knobPurpleSmall (embeddedImage ("KNOB_PURPLE_SMALL_png")),
      knobBlueLarge (embeddedImage ("KNOB_BLUE_LARGE_png")),
      knobBlueSmall (embeddedImage ("KNOB_BLUE_SMALL_png")),
      knobWhiteSmall (embeddedImage ("KNOB_WHITE_SMALL_png")),
      knobWhiteLegacy (embeddedImage ("KNOB_WHITE_LEGACY_png")),
      sliderBlue (embeddedImage ("SLIDER_BLUE_png")),
      sliderPurple (embeddedImage ("SLIDER_PURPLE_png"))
{
    loadEmbeddedTypefaces();
}

juce::Typeface::Ptr ZoruLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    return resolveEmbeddedTypeface (font);
}

juce::Image ZoruLookAndFeel::knobImageFor (const juce::String& knobType) const
{
    // Names are compared exactly, with case, and the "Big" names select the large pictures.
    if (knobType == "knobPurpleBig")   return knobPurpleLarge;
    if (knobType == "knobPurpleSmall") return knobPurpleSmall;
    if (knobType == "knobBlueBig")     return knobBlueLarge;
    if (knobType == "knobBlueSmall")   return knobBlueSmall;
    if (knobType == "knobWhiteSmall")  return knobWhiteSmall;
    if (knobType == "legacyWhite")     return knobWhiteLegacy;
    return {};
}

juce::Image ZoruLookAndFeel::thumbImageFor (const juce::String& thumbName) const
{
    if (thumbName == "sliderBlue")   return sliderBlue;
    if (thumbName == "sliderPurple") return sliderPurple;
    return {};
}

void ZoruLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                        float sliderPosProportional, float rotaryStartAngle,
                                        float rotaryEndAngle, juce::Slider& slider)
{
    // A slider without this property gives an empty string, which matches no name.
    const auto image = knobImageFor (slider.getProperties()["knob_type"].toString());

    if (! hasPixels (image))
    {
        LookAndFeel_V4::drawRotarySlider (g, x, y, width, height, sliderPosProportional,
                                          rotaryStartAngle, rotaryEndAngle, slider);
        return;
    }

    // The pictures point at 12 o'clock, so the rotary angle turns them directly. The whole component is
    // used, whatever track area JUCE hands in: the background art has the knob's shadow, not a track.
    const auto angle = rotaryStartAngle + sliderPosProportional * (rotaryEndAngle - rotaryStartAngle);
    g.drawImageTransformed (image,
                            knobImageTransform (image.getBounds(), slider.getWidth(), slider.getHeight(), angle),
                            false);
}

void ZoruLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                        float minSliderPos, float maxSliderPos,
                                        juce::Slider::SliderStyle style, juce::Slider& slider)
{
    // Only LinearHorizontal looks up a thumb picture, and every other style gets an invalid image
    // and so falls back.
    const auto image = style == juce::Slider::LinearHorizontal
                           ? thumbImageFor (slider.getProperties()["linear_thumb_image"].toString())
                           : juce::Image();

    if (! hasPixels (image))
    {
        LookAndFeel_V4::drawLinearSlider (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos,
                                          style, slider);
        return;
    }

    const auto& properties = slider.getProperties();
    // The property values override the drawn size, and the whole picture is scaled into the
    // computed bounds.
    const auto thumbWidth = static_cast<double> (properties.getWithDefault ("linear_thumb_w", image.getWidth()));
    const auto thumbHeight = static_cast<double> (properties.getWithDefault ("linear_thumb_h", image.getHeight()));
    // The position comes from the slider's own value rather than from the sliderPos that JUCE
    // passes in.
    const auto proportion = slider.valueToProportionOfLength (slider.getValue());

    const auto bounds = faderThumbBounds (proportion, x, y, width, height, thumbWidth, thumbHeight);
    g.drawImage (image, bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(),
                 0, 0, image.getWidth(), image.getHeight());
}

} // namespace tolvar
