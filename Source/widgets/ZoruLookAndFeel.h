#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tolvar
{

// The editor's look: knobs are the embedded knob pictures turned to the value, horizontal faders draw an
// embedded thumb picture, and every font resolves to an embedded face. Anything without a usable picture
// falls back to JUCE's stock drawing.
//
// Slider properties read here: "knob_type" (which knob picture), "linear_thumb_image" ("sliderBlue" or
// "sliderPurple"), "linear_thumb_w" and "linear_thumb_h" (drawn thumb size, default the picture's size).
class ZoruLookAndFeel : public juce::LookAndFeel_V4
{
public:
    ZoruLookAndFeel();

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;

    void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                           juce::Slider& slider) override;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

    // The picture for a "knob_type" value; invalid for an unknown type.
    juce::Image knobImageFor (const juce::String& knobType) const;
    // The picture for a "linear_thumb_image" value; invalid for an unknown name.
    juce::Image thumbImageFor (const juce::String& thumbName) const;

private:
    juce::Image knobPurpleLarge, knobPurpleSmall, knobBlueLarge, knobBlueSmall, knobWhiteSmall,
        knobWhiteLegacy, sliderBlue, sliderPurple;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZoruLookAndFeel)
};

} // namespace tolvar
