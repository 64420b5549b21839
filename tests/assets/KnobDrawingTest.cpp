// The editor's knobs: the embedded picture turned to the value about its centre, fitted and centred in
// the component, and JUCE's stock drawing for knob types without a picture.
#include "assets/RenderHelpers.h"

#include "widgets/Palette.h"
#include "widgets/ZoruLookAndFeel.h"

#include <gtest/gtest.h>

namespace tolvar
{
namespace
{
// Expected angles below are given as multiples of pi.
constexpr float pi = juce::MathConstants<float>::pi;

// Rotary slider over 0..1 with no text box, so the knob has the whole bounds to draw in.
class KnobDrawing : public ::testing::Test
{
protected:
    KnobDrawing()
    {
        slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        slider.setRange (0.0, 1.0);
        slider.setLookAndFeel (&lookAndFeel);
    }

    // The slider is detached from the look-and-feel before the members are destroyed.
    ~KnobDrawing() override { slider.setLookAndFeel (nullptr); }

    // Each call overwrites knob_type, bounds and value, so one fixture serves several drawings.
    // The value is set without notification and the result is rendered at once.
    juce::Image draw (const juce::var& knobType, int width, int height, double value)
    {
        slider.getProperties().set ("knob_type", knobType);
        slider.setBounds (0, 0, width, height);
        slider.setValue (value, juce::dontSendNotification);
        return test::renderComponent (slider);
    }

    ZoruLookAndFeel lookAndFeel;
    juce::Slider slider;
};

struct PointerCase
{
    const char* knobType;
    int size;
    float dotDistanceFromCentre; // in component pixels, from the picture's dot position and the scale
    double value;
    float expectedAngle;         // clockwise from 12 o'clock
};

class KnobPointer : public KnobDrawing, public ::testing::WithParamInterface<PointerCase> {};

TEST_P (KnobPointer, DotSitsAtTheRotaryAngleOfTheValue)
{
    const auto& c = GetParam();
    const auto image = draw (c.knobType, c.size, c.size, c.value);

    const auto dot = test::centroidOf (image, Palette::offWhite, 12);
    ASSERT_TRUE (dot.has_value());

    // The angle runs clockwise from 12 o'clock with y growing downward, so x = centre + d·sin a
    // and y = centre − d·cos a. For example, at size 80, d 25 and value 0 (a = 1.2π), sin is
    // −0.588 and cos is −0.809, giving x ≈ 25.3 and y ≈ 60.2, lower left.
    const auto centre = static_cast<float> (c.size) * 0.5f;
    const juce::Point<float> expected (centre + c.dotDistanceFromCentre * std::sin (c.expectedAngle),
                                       centre - c.dotDistanceFromCentre * std::cos (c.expectedAngle));
    EXPECT_NEAR (dot->x, expected.x, 1.0f);
    EXPECT_NEAR (dot->y, expected.y, 1.0f);
}

// Small picture: 160 px, dot centre 50 px above the centre; large: 416 px, dot centre 151.5 px above.
// Drawn at 80 and 208 px the scale is 0.5.
INSTANTIATE_TEST_SUITE_P (ValuesAcrossTheSweep, KnobPointer,
                          ::testing::Values (PointerCase { "knobPurpleSmall", 80, 25.0f, 0.0, 1.2f * pi },
                                             PointerCase { "knobPurpleSmall", 80, 25.0f, 0.5, 2.0f * pi },
                                             PointerCase { "knobPurpleSmall", 80, 25.0f, 1.0, 2.8f * pi },
                                             PointerCase { "knobBlueSmall", 80, 25.0f, 0.25, 1.6f * pi },
                                             PointerCase { "knobPurpleBig", 208, 75.75f, 0.75, 2.4f * pi },
                                             PointerCase { "knobBlueBig", 208, 75.75f, 0.0, 1.2f * pi },
                                             PointerCase { "knobBlueBig", 208, 75.75f, 1.0, 2.8f * pi }));

TEST_F (KnobDrawing, LightKnobDrawsItsDarkDotAtTwelveOClockAtMidRange)
{
    // Legacy picture: 128 px, dot centre 40 px above the centre; drawn at 64 px.
    const auto image = draw ("legacyWhite", 64, 64, 0.5);
    // Drawn at half size, the dot lies 40 × 0.5 = 20 px above centre 32, giving y 12.
    const auto dot = test::centroidOf (image, Palette::graphite, 12);

    ASSERT_TRUE (dot.has_value());
    EXPECT_NEAR (dot->x, 32.0f, 1.0f);
    EXPECT_NEAR (dot->y, 12.0f, 1.0f);
}

// expectedDisc is the square whose side is the smaller component side, centred. At 120 × 80 the
// side is 80 and x is (120 − 80) / 2 = 20.
struct FitCase
{
    int width, height;
    juce::Rectangle<int> expectedDisc;
};

class KnobFit : public KnobDrawing, public ::testing::WithParamInterface<FitCase> {};

TEST_P (KnobFit, PictureStaysSquareScaledByTheSmallerSideAndCentred)
{
    const auto& c = GetParam();
    const auto image = draw ("knobPurpleSmall", c.width, c.height, 0.3);
    // Only pixels more than half opaque count, so faint anti-aliased edges do not widen the
    // bounds.
    const auto disc = test::opaqueBounds (image, 128);

    EXPECT_NEAR (disc.getX(), c.expectedDisc.getX(), 1);
    EXPECT_NEAR (disc.getY(), c.expectedDisc.getY(), 1);
    EXPECT_NEAR (disc.getRight(), c.expectedDisc.getRight(), 1);
    EXPECT_NEAR (disc.getBottom(), c.expectedDisc.getBottom(), 1);
}

INSTANTIATE_TEST_SUITE_P (ComponentShapes, KnobFit,
                          ::testing::Values (FitCase { 80, 80, { 0, 0, 80, 80 } },
                                             FitCase { 120, 80, { 20, 0, 80, 80 } },
                                             FitCase { 80, 120, { 0, 20, 80, 80 } },
                                             FitCase { 320, 320, { 0, 0, 320, 320 } }));

TEST_F (KnobDrawing, TurningKeepsThePictureInsideItsSquare)
{
    // Turned about its own centre, a disc picture covers the same square at every angle.
    for (const auto value : { 0.0, 0.37, 1.0 })
    {
        const auto disc = test::opaqueBounds (draw ("knobBlueBig", 208, 208, value), 128);
        // One pixel of slack on each side of the 208 px square at every tested angle.
        EXPECT_LE (std::abs (disc.getX()), 1) << value;
        EXPECT_GE (disc.getRight(), 207) << value;
    }
}

// Values the look does not recognise as knob types. They include a void var, a known name in upper
// case (so matching is case-sensitive) and a fader thumb picture name.
class KnobWithoutPicture : public KnobDrawing, public ::testing::WithParamInterface<juce::var> {};

TEST_P (KnobWithoutPicture, FallsBackToTheStockRotaryDrawing)
{
    const auto image = draw (GetParam(), 80, 80, 0.6);

    // The same slider state is rendered with a stock V4 look for pixel comparison, then the look
    // under test is restored.
    juce::LookAndFeel_V4 stock;
    slider.setLookAndFeel (&stock);
    const auto stockImage = test::renderComponent (slider);
    slider.setLookAndFeel (&lookAndFeel);

    EXPECT_FALSE (test::isBlank (image));
    EXPECT_TRUE (test::identicalPixels (image, stockImage));
}

INSTANTIATE_TEST_SUITE_P (UnknownTypes, KnobWithoutPicture,
                          ::testing::Values (juce::var ("black"), juce::var ("white"), juce::var(),
                                             juce::var ("KNOBPURPLESMALL"), juce::var ("sliderBlue")));

TEST_F (KnobDrawing, KnownTypeDoesNotUseTheStockDrawing)
{
    const auto image = draw ("knobPurpleSmall", 80, 80, 0.6);

    juce::LookAndFeel_V4 stock;
    slider.setLookAndFeel (&stock);
    const auto stockImage = test::renderComponent (slider);
    slider.setLookAndFeel (&lookAndFeel);

    EXPECT_FALSE (test::identicalPixels (image, stockImage));
    // Checks the colour at the knob's centre, within 2 per channel.
    EXPECT_TRUE (test::sameColour (image.getPixelAt (40, 40), juce::Colour (0xff821782), 2));
}

} // namespace
} // namespace tolvar
