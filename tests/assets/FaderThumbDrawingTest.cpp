// The editor's faders: the embedded thumb picture placed along the track by the value, at the size the
// slider's properties ask for, and JUCE's stock drawing otherwise.
#include "assets/RenderHelpers.h"

#include "widgets/ZoruLookAndFeel.h"

#include <gtest/gtest.h>

namespace tolvar
{
namespace
{
const juce::Colour purpleThumbDisc { 0xff821782 };
const juce::Colour tealThumbDisc { 0xff187f7f };

class FaderThumb : public ::testing::Test
{
protected:
    FaderThumb()
    {
        slider.setSliderStyle (juce::Slider::LinearHorizontal);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        slider.setRange (0.0, 100.0);
        slider.setBounds (0, 0, 224, 46);
        slider.setLookAndFeel (&lookAndFeel);
    }

    ~FaderThumb() override { slider.setLookAndFeel (nullptr); }

    juce::Image drawWithStock()
    {
        juce::LookAndFeel_V4 stock;
        slider.setLookAndFeel (&stock);
        auto image = test::renderComponent (slider);
        slider.setLookAndFeel (&lookAndFeel);
        return image;
    }

    ZoruLookAndFeel lookAndFeel;
    juce::Slider slider;
};

struct ThumbCase
{
    const char* thumbImage;
    juce::Colour discColour;
    bool sizeGiven;    // "linear_thumb_w" = 40, "linear_thumb_h" = 46; otherwise the picture's 80 x 92
    double value;
    juce::Point<float> expectedDiscCentre;
    float discRadius; // the inner disc, 27 px in the picture
};

class ThumbPlacement : public FaderThumb, public ::testing::WithParamInterface<ThumbCase> {};

// JUCE insets a 224 x 46 horizontal track by 12 px on each side, so the track is x 12 .. 212.
// At 40 x 46 the thumb travels 160 px, its disc centre 20 px right of and 17.5 px below its corner.
// At the picture's own 80 x 92 it travels 120 px, top (46 - 92) / 2 = -23, disc centre 40 / 35 inside;
// its upper part is then cut off by the component, so the vertical place is checked at the disc's foot.
INSTANTIATE_TEST_SUITE_P (ValuesAndSizes, ThumbPlacement,
                          ::testing::Values (ThumbCase { "sliderPurple", purpleThumbDisc, true, 0.0, { 32.0f, 17.5f }, 13.5f },
                                             ThumbCase { "sliderPurple", purpleThumbDisc, true, 100.0, { 192.0f, 17.5f }, 13.5f },
                                             ThumbCase { "sliderBlue", tealThumbDisc, true, 50.0, { 112.0f, 17.5f }, 13.5f },
                                             ThumbCase { "sliderBlue", tealThumbDisc, true, 25.0, { 72.0f, 17.5f }, 13.5f },
                                             ThumbCase { "sliderBlue", tealThumbDisc, false, 0.0, { 52.0f, 12.0f }, 27.0f },
                                             ThumbCase { "sliderPurple", purpleThumbDisc, false, 100.0, { 172.0f, 12.0f }, 27.0f }));

TEST_P (ThumbPlacement, DiscCentreFollowsTheValue)
{
    const auto& c = GetParam();
    auto& properties = slider.getProperties();
    properties.set ("linear_thumb_image", c.thumbImage);

    if (c.sizeGiven)
    {
        properties.set ("linear_thumb_w", 40.0);
        properties.set ("linear_thumb_h", 46.0);
    }

    slider.setValue (c.value, juce::dontSendNotification);
    const auto image = test::renderComponent (slider);
    const auto disc = test::centroidOf (image, c.discColour, 6);

    ASSERT_TRUE (disc.has_value());
    EXPECT_NEAR (disc->x, c.expectedDiscCentre.x, 1.0f);

    int lowestDiscRow = -1;
    for (int y = 0; y < image.getHeight(); ++y)
        if (test::sameColour (image.getPixelAt (juce::roundToInt (c.expectedDiscCentre.x), y), c.discColour, 6))
            lowestDiscRow = y;
    EXPECT_NEAR (lowestDiscRow + 1.0f, c.expectedDiscCentre.y + c.discRadius, 1.0f);
}

TEST_F (FaderThumb, NoTrackIsDrawnBesideTheThumb)
{
    slider.getProperties().set ("linear_thumb_image", "sliderPurple");
    slider.getProperties().set ("linear_thumb_w", 40.0);
    slider.getProperties().set ("linear_thumb_h", 46.0);
    slider.setValue (0.0, juce::dontSendNotification);

    // The thumb and its shadow end at x 52; the background art draws the track.
    const auto image = test::renderComponent (slider);
    EXPECT_TRUE (test::opaqueBounds (image, 0).getRight() <= 52);
}

struct FallbackCase
{
    juce::Slider::SliderStyle style;
    const char* thumbImage;
};

class ThumbFallback : public FaderThumb, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P (ThumbFallback, DrawsLikeTheStockSlider)
{
    const auto& c = GetParam();
    slider.setSliderStyle (c.style);
    slider.getProperties().set ("linear_thumb_image", c.thumbImage);
    slider.setValue (30.0, juce::dontSendNotification);

    const auto image = test::renderComponent (slider);
    EXPECT_FALSE (test::isBlank (image));
    EXPECT_TRUE (test::identicalPixels (image, drawWithStock()));
}

INSTANTIATE_TEST_SUITE_P (StylesAndNames, ThumbFallback,
                          ::testing::Values (FallbackCase { juce::Slider::LinearVertical, "sliderBlue" },
                                             FallbackCase { juce::Slider::LinearBar, "sliderPurple" },
                                             FallbackCase { juce::Slider::LinearHorizontal, "" },
                                             FallbackCase { juce::Slider::LinearHorizontal, "sliderGreen" }));

} // namespace
} // namespace tolvar
