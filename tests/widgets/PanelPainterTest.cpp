// Card panels: the two styles, the Stack Blur, the shadow cache and the painter.
#include "widgets/ButtonDialogTestSupport.h"

#include "widgets/InfoPanel.h"
#include "widgets/Palette.h"
#include "widgets/PanelPainter.h"
#include "widgets/ShadowImageCache.h"
#include "widgets/StackBlur.h"

#include <gtest/gtest.h>

#include <random>

namespace tolvar
{
namespace
{
// The image is cleared to transparent, so any pixel a painter leaves alone has alpha 0.
juce::Image blankImage (int w, int h)
{
    return juce::Image (juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
}

// Bounds are in image coordinates, so a card smaller than the image leaves a margin where leaking
// shadow would show.
juce::Image paintPanel (juce::Rectangle<float> bounds, const PanelStyle& style, int imageW, int imageH)
{
    auto image = blankImage (imageW, imageH);
    juce::Graphics g (image);
    drawPanel (g, bounds, style);
    return image;
}

//==============================================================================
struct StyleCase
{
    // The name is also used as the name of each parameterised test.
    const char* name;
    PanelStyle style;
    // The expected colours are packed ARGB values, compared against getARGB().
    juce::uint32 shadow1, shadow2, fillTop, fillBottom, border, highlight, shade;
    int blur1, blur2;
    float spread1, spread2, offset1, offset2;
};

class PanelStyles : public ::testing::TestWithParam<StyleCase> {};

TEST_P (PanelStyles, CarryTheirColoursAndShadowGeometry)
{
    const auto& c = GetParam();
    const auto& s = c.style;
    EXPECT_EQ (s.shadowColour1.getARGB(), c.shadow1);
    EXPECT_EQ (s.shadowColour2.getARGB(), c.shadow2);
    EXPECT_EQ (s.fillTop.getARGB(), c.fillTop);
    EXPECT_EQ (s.fillBottom.getARGB(), c.fillBottom);
    EXPECT_EQ (s.borderColour.getARGB(), c.border);
    EXPECT_EQ (s.highlightColour.getARGB(), c.highlight);
    EXPECT_EQ (s.shadeColour.getARGB(), c.shade);
    EXPECT_EQ (s.shadowBlur1, c.blur1);
    EXPECT_EQ (s.shadowBlur2, c.blur2);
    EXPECT_FLOAT_EQ (s.shadowSpread1, c.spread1);
    EXPECT_FLOAT_EQ (s.shadowSpread2, c.spread2);
    EXPECT_FLOAT_EQ (s.shadowOffsetY1, c.offset1);
    EXPECT_FLOAT_EQ (s.shadowOffsetY2, c.offset2);
    // Both presets share a corner radius of 18 and a one-pixel border.
    EXPECT_FLOAT_EQ (s.cornerRadius, 18.0f);
    EXPECT_FLOAT_EQ (s.borderThickness, 1.0f);
}

// Slate (4C = 76) brightened by 0.24 is 6E (255 - 179 / 1.24, truncated), by 0.16 is 64; darkened by 0.24
// is 3D. Alpha 0.3 is JUCE's rounding of 76.5 (half to even), 4C.
INSTANTIATE_TEST_SUITE_P (
    Presets, PanelStyles,
    ::testing::Values (
        StyleCase { "modal", modalPanelStyle(), 0x7a000000, 0x3b000000, 0xde0f0f12, 0xd1030305, 0x33ffffff, 0x1affffff,
                    0x3d000000, 52, 32, 8.0f, 4.0f, 16.0f, 5.0f },
        StyleCase { "accentSlate", accentPanelStyle (Palette::slate), 0x4c000000, 0x246e6e6e, 0xe6646464, 0xd63d3d3d,
                    0x2effffff, 0x08ffffff, 0x2e000000, 36, 24, 5.0f, 2.0f, 10.0f, 2.0f }),
    [] (const auto& paramInfo) { return std::string (paramInfo.param.name); });

// Cards that open over the controls are filled densely enough that captions behind them do not show
// through; everything else about the card stays as it was.
TEST (PanelStyles, DenseFillRaisesOnlyTheFillsOpacity)
{
    const auto modal = modalPanelStyle();
    const auto dense = withDenseFill (modal);
    // Only the fill alphas rise to at least 0.975. The RGB of the fill and the border and shadow
    // colours are kept as they were.
    EXPECT_GE (dense.fillTop.getFloatAlpha(), 0.975f);
    EXPECT_GE (dense.fillBottom.getFloatAlpha(), 0.975f);
    EXPECT_EQ (dense.fillTop.withAlpha (1.0f), modal.fillTop.withAlpha (1.0f));
    EXPECT_EQ (dense.borderColour, modal.borderColour);
    EXPECT_EQ (dense.shadowColour1, modal.shadowColour1);

    auto opaque = modal;
    opaque.fillTop = juce::Colours::red;
    EXPECT_EQ (withDenseFill (opaque).fillTop, juce::Colours::red) << "never made more transparent";

    // Drawn over white text, the side panel lets almost nothing of it through.
    InfoPanel panel;
    panel.setSize (240, 160);
    juce::Image image (juce::Image::ARGB, 240, 160, true);
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colours::white);
        panel.paintEntireComponent (g, false);
    }
    // The card is painted over a white background, so a dark reading at its centre means the white
    // hardly shows through.
    EXPECT_LT (image.getPixelAt (120, 40).getPerceivedBrightness(), 0.12f);
}

TEST (PanelStyleDefaults, HaveNoShadowsAndNothingVisible)
{
    // A default style has transparent shadows but keeps its blur, spread and offset values.
    const PanelStyle style;
    EXPECT_EQ (style.shadowColour1.getAlpha(), 0);
    EXPECT_EQ (style.shadowColour2.getAlpha(), 0);
    EXPECT_EQ (style.shadowBlur1, 52);
    EXPECT_EQ (style.shadowBlur2, 28);
    EXPECT_FLOAT_EQ (style.shadowSpread2, 2.0f);
    EXPECT_FLOAT_EQ (style.shadowOffsetY2, 3.0f);
}

//==============================================================================
TEST (StackBlurDivider, ReproducesTheUsualTables)
{
    const juce::uint32 multipliers[] { 512, 512, 456, 512, 328, 456, 335, 512, 405, 328, 271, 456, 388, 335, 292, 512 };
    const int shifts[] { 9, 11, 12, 13, 13, 14, 14, 15, 15, 15, 15, 16, 16, 16, 16, 17 };

    for (int radius = 0; radius < 16; ++radius)
    {
        // Each radius maps to a multiplier and shift pair, which referenceLine applies as (sum *
        // multiplier) >> shift.
        const auto d = StackBlur::dividerFor (radius);
        EXPECT_EQ (d.multiplier, multipliers[radius]) << "radius " << radius;
        EXPECT_EQ (d.shift, shifts[radius]) << "radius " << radius;
    }

    EXPECT_EQ (StackBlur::dividerFor (254).multiplier, 259u);
    EXPECT_EQ (StackBlur::dividerFor (254).shift, 24);
}

// The triangle filter written out directly: weights r + 1 - |i|, edge pixels repeated.
std::vector<int> referenceLine (const std::vector<int>& in, int radius)
{
    // For each pixel, the window's values are weighted r + 1 − |i| and summed. Indices are clamped
    // to the line, so edge pixels repeat. The sum is then scaled by the divider. At radius 0 the
    // single weight is 1 and the divider gives the pixel back.
    const auto d = StackBlur::dividerFor (radius);
    const int n = (int) in.size();
    std::vector<int> out ((size_t) n);

    for (int x = 0; x < n; ++x)
    {
        juce::uint64 sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += (juce::uint64) in[(size_t) juce::jlimit (0, n - 1, x + i)] * (juce::uint64) (radius + 1 - std::abs (i));
        out[(size_t) x] = (int) ((sum * d.multiplier) >> d.shift);
    }
    return out;
}

struct BlurCase { int width, height, radius; };

class StackBlurAgainstReference : public ::testing::TestWithParam<BlurCase> {};

TEST_P (StackBlurAgainstReference, MatchesTheDirectTriangleFilterOnEveryChannel)
{
    // The seed depends on the radius, so each case gets its own noise and every run gets the same
    // noise.
    const auto [w, h, radius] = GetParam();
    std::mt19937 random (1234u + (unsigned) radius);
    std::uniform_int_distribution<int> byte (0, 255);

    auto image = blankImage (w, h);
    // The expected values are indexed as [channel][y][x], with all four bytes of each pixel
    // blurred separately.
    std::vector<std::vector<std::vector<int>>> expected (4, std::vector<std::vector<int>> ((size_t) h, std::vector<int> ((size_t) w)));

    {
        // Each random byte is written both to the image and to the expected arrays, alpha
        // included.
        juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 4; ++c)
                    expected[(size_t) c][(size_t) y][(size_t) x] = data.getPixelPointer (x, y)[c] = (juce::uint8) byte (random);
    }

    // Every row is filtered first, then every column, each pass rounding down to whole numbers.
    // The blur must match this order and this rounding exactly.
    for (auto& channel : expected)
    {
        for (auto& row : channel)
            row = referenceLine (row, radius);

        for (int x = 0; x < w; ++x)
        {
            std::vector<int> column ((size_t) h);
            for (int y = 0; y < h; ++y)
                column[(size_t) y] = channel[(size_t) y][(size_t) x];
            column = referenceLine (column, radius);
            for (int y = 0; y < h; ++y)
                channel[(size_t) y][(size_t) x] = column[(size_t) y];
        }
    }

    // ASSERT_EQ below stops at the first pixel that differs, rather than reporting thousands of
    // them.
    StackBlur::blurInPlace (image, radius);

    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c)
                ASSERT_EQ (data.getPixelPointer (x, y)[c], expected[(size_t) c][(size_t) y][(size_t) x])
                    << "pixel " << x << "," << y << " channel " << c;
}

// In the 3 by 2 case with radius 5, clamping repeats the edge pixels across most of each window.
INSTANTIATE_TEST_SUITE_P (Sizes, StackBlurAgainstReference,
                          ::testing::Values (BlurCase { 17, 11, 1 }, BlurCase { 23, 19, 3 }, BlurCase { 40, 9, 7 },
                                             BlurCase { 3, 2, 5 } /* radius wider than the image */));

//==============================================================================
TEST (ShadowImageCache, SameKeyAnswersTheSameImageAndEveryKeyFieldMakesANewOne)
{
    const auto colour = juce::Colours::black.withAlpha (0.48f);
    const auto first = getShadowImage (120, 80, 12.0f, colour, 20);
    // The radius is keyed to 0.01 px, so 12.001 lands on the same key and returns the same shared
    // pixel data.
    const auto again = getShadowImage (120, 80, 12.001f, colour, 20); // radius counts to 0.01 px only

    EXPECT_EQ (first.getPixelData(), again.getPixelData());

    // Changing width, height, radius, blur or colour alpha must each give separate pixel data.
    const juce::Image others[] { getShadowImage (121, 80, 12.0f, colour, 20), getShadowImage (120, 81, 12.0f, colour, 20),
                                 getShadowImage (120, 80, 12.5f, colour, 20), getShadowImage (120, 80, 12.0f, colour, 21),
                                 getShadowImage (120, 80, 12.0f, colour.withAlpha (0.2f), 20) };
    for (const auto& other : others)
        EXPECT_NE (other.getPixelData(), first.getPixelData());
}

TEST (ShadowImageCache, ImageHasTheMarginAndABlurAtLeastTwo)
{
    const auto image = getShadowImage (50, 30, 6.0f, juce::Colours::black, 10);
    // The margin is 2 × blur + 6: for blur 10 that is 26 on each side.
    EXPECT_EQ (image.getWidth(), 50 + 2 * 26);
    EXPECT_EQ (image.getHeight(), 30 + 2 * 26);
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);                        // the margin stays clear
    EXPECT_GT (image.getPixelAt (image.getWidth() / 2, image.getHeight() / 2).getAlpha(), 250);
    EXPECT_GT (image.getPixelAt (26 - 5, image.getHeight() / 2).getAlpha(), 0); // blurred past the shape

    // Blur 0 is raised to 2 and gives the same cached image as blur 2.
    EXPECT_EQ (getShadowImage (50, 30, 6.0f, juce::Colours::black, 0).getPixelData(),
               getShadowImage (50, 30, 6.0f, juce::Colours::black, 2).getPixelData());
    // A zero width and a negative height are raised to 1. Blur 2 gives a margin of 2 × 2 + 6 = 10,
    // hence 1 + 20.
    EXPECT_EQ (getShadowImage (0, -4, 6.0f, juce::Colours::black, 2).getWidth(), 1 + 2 * 10);
}

TEST (ShadowImageCache, BlurOf300IsRenderedAt254WithTheWideMargin)
{
    const auto colour = juce::Colours::black.withAlpha (0.5f);
    const auto image = getShadowImage (40, 20, 8.0f, colour, 300);
    // The margin uses the requested 300, so it is 606, while the blur itself is applied at 254.
    const int margin = 2 * 300 + 6;
    ASSERT_EQ (image.getWidth(), 40 + 2 * margin);

    auto expected = blankImage (40 + 2 * margin, 20 + 2 * margin);
    {
        juce::Graphics g (expected);
        g.setColour (colour);
        // The reference is built the same way: a filled rounded rectangle sitting at the margin,
        // then blurred at 254.
        g.fillRoundedRectangle ((float) margin, (float) margin, 40.0f, 20.0f, 8.0f);
    }
    StackBlur::blurInPlace (expected, 254);

    EXPECT_TRUE (test::identicalPixels (image, expected));
}

//==============================================================================
TEST (DrawPanel, ZeroSizedPanelDrawsNothing)
{
    EXPECT_TRUE (test::isBlank (paintPanel ({ 20.0f, 20.0f, 0.0f, 0.0f }, modalPanelStyle(), 60, 60)));
}

TEST (DrawPanel, WithoutShadowsOnlyTheFillBandsAndBorderShowInsideTheCard)
{
    // The default style has transparent shadows, so only the red fill and, later, the border can
    // leave any alpha.
    PanelStyle style; // transparent shadows
    style.fillTop = style.fillBottom = juce::Colours::red;
    style.cornerRadius = 12.0f;
    const auto plain = paintPanel ({ 10.0f, 10.0f, 100.0f, 60.0f }, style, 120, 80);

    EXPECT_EQ (plain.getPixelAt (60, 40), juce::Colour (juce::Colours::red));
    // Every pixel with any alpha lies within exactly the card's bounds.
    EXPECT_EQ (test::opaqueBounds (plain, 0), juce::Rectangle<int> (10, 10, 100, 60));
    EXPECT_EQ (plain.getPixelAt (10, 10).getAlpha(), 0); // rounded corner

    style.borderColour = juce::Colours::white;
    const auto bordered = paintPanel ({ 10.0f, 10.0f, 100.0f, 60.0f }, style, 120, 80);
    // The red fill has no green, so the high green here comes from the white border along the top
    // edge.
    EXPECT_GT (bordered.getPixelAt (60, 10).getGreen(), 200); // top border line
    EXPECT_EQ (bordered.getPixelAt (60, 40), juce::Colour (juce::Colours::red));
}

TEST (DrawPanel, ShadowsDarkenTheInsideTowardsTheBottomAndNeverOutside)
{
    auto style = modalPanelStyle();
    // Fill, border, highlight and shade are all made transparent, so only the shadows are left to
    // draw.
    style.fillTop = style.fillBottom = style.borderColour = style.highlightColour = style.shadeColour = {};
    style.cornerRadius = 12.0f;
    const auto image = paintPanel ({ 20.0f, 20.0f, 200.0f, 120.0f }, style, 240, 160);

    // Adding the card to the painted area does not enlarge it, so no shadow reaches past the card.
    EXPECT_EQ (test::opaqueBounds (image, 0).getUnion ({ 20, 20, 200, 120 }), juce::Rectangle<int> (20, 20, 200, 120));
    EXPECT_GT (image.getPixelAt (120, 138).getAlpha(), image.getPixelAt (120, 22).getAlpha());
    EXPECT_GT (image.getPixelAt (120, 80).getAlpha(), 0);
}

TEST (DrawPanelShadow, UsesTheCurrentColourAndTheShadowAlpha)
{
    auto image = blankImage (200, 200);
    juce::Graphics g (image);
    g.setColour (juce::Colours::blue);
    drawPanelShadow (g, { 50.0f, 50.0f, 100.0f, 100.0f }, 12.0f, juce::Colours::black.withAlpha (0.5f), 8, 0.0f, 0.0f);

    const auto centre = image.getPixelAt (100, 100);
    // Half of 255 is 127.5, so the alpha is allowed a small rounding spread. The colour itself
    // comes from the current colour, blue, not from the black shadow colour.
    EXPECT_NEAR (centre.getAlpha(), 128, 2);
    EXPECT_EQ (centre.withAlpha ((juce::uint8) 255).getBlue(), 255);

    auto untouched = blankImage (60, 60);
    juce::Graphics g2 (untouched);
    // A transparent shadow colour leaves the image blank.
    drawPanelShadow (g2, { 0.0f, 0.0f, 60.0f, 60.0f }, 12.0f, juce::Colours::transparentBlack, 8, 0.0f, 0.0f);
    EXPECT_TRUE (test::isBlank (untouched));
}

TEST (DrawPanelShadow, SpreadAndOffsetMoveTheShadow)
{
    auto image = blankImage (300, 300);
    juce::Graphics g (image);
    // Spread 10 turns the 100 by 60 rectangle at 100,100 into 90..210 by 90..170. The 30 px offset
    // then moves it to 120..200 in y. Blur 2 softens it by only a few pixels.
    drawPanelShadow (g, { 100.0f, 100.0f, 100.0f, 60.0f }, 0.0f, juce::Colours::black, 2, 10.0f, 30.0f);

    // Grown by 10 on each side and moved down by 30: solid at (95, 125), clear above y 110.
    EXPECT_GT (image.getPixelAt (95, 125).getAlpha(), 200);
    EXPECT_EQ (image.getPixelAt (150, 100).getAlpha(), 0);
    EXPECT_GT (image.getPixelAt (150, 195).getAlpha(), 200);
}

TEST (InfoPanel, PaintsTheModalCardWithTwelvePixelCorners)
{
    InfoPanel panel;
    panel.setSize (240, 160);
    const auto image = test::renderComponent (panel);

    EXPECT_FALSE (panel.isOpaque());
    // The component is not opaque, and its top-left corner pixel stays transparent.
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_GT (image.getPixelAt (4, 4).getAlpha(), 0);      // a 12 px corner, not 18
    EXPECT_GT (image.getPixelAt (120, 80).getAlpha(), 200); // the translucent dark fill
    // Both readings are taken at the centre of the card.
    EXPECT_LT (image.getPixelAt (120, 80).getBrightness(), 0.1f);
}

} // namespace
} // namespace tolvar
