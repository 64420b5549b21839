// The hit-box, dialog and call-out looks.
#include "assets/RenderHelpers.h"

#include "widgets/HoverAmountSource.h"
#include "widgets/OrvDialogLookAndFeel.h"
#include "widgets/OrvaneHitboxLNF.h"
#include "widgets/Palette.h"
#include "widgets/TransparentCalloutLaf_Global.h"

#include <gtest/gtest.h>

namespace tolvar
{
namespace
{
// A text button that also reports a hover amount, set straight through the hover field, so tests
// can drive the shade without mouse events.
class AnimatedButton : public juce::TextButton, public HoverAmountSource
{
public:
    float getHoverAmount() const override { return hover; }
    float hover = 0.0f;
};

// Calls the look's background and text drawing directly on a cleared 128 × 64 image instead of
// painting the button. The red colour passed in is not expected to show; the tests check for
// Palette::ink.
juce::Image drawButton (juce::TextButton& button, OrvaneHitboxLNF& look, bool highlighted, bool down)
{
    button.setBounds (0, 0, 128, 64);
    button.setButtonText ("Orvane");
    juce::Image image (juce::Image::ARGB, 128, 64, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    look.drawButtonBackground (g, button, juce::Colours::red, highlighted, down);
    look.drawButtonText (g, button, highlighted, down);
    return image;
}

struct ShadeCase
{
    bool animated;
    float hover;
    bool highlighted, down;
    // Expected centre alpha; 0 means the image must be blank.
    int expectedAlpha; // at the centre; 0 means nothing drawn at all
};

class HitboxShade : public ::testing::TestWithParam<ShadeCase> {};

TEST_P (HitboxShade, DarkRoundedShadeOnlyWhileHovered)
{
    const auto& c = GetParam();
    OrvaneHitboxLNF look;
    AnimatedButton animated;
    juce::TextButton plain;
    animated.hover = c.hover;

    // The cast gives both branches one type for the conditional.
    const auto image = drawButton (c.animated ? static_cast<juce::TextButton&> (animated) : plain, look,
                                   c.highlighted, c.down);

    if (c.expectedAlpha == 0)
    {
        EXPECT_TRUE (test::isBlank (image));
        return;
    }

    const auto centre = image.getPixelAt (64, 32);
    EXPECT_NEAR (centre.getAlpha(), c.expectedAlpha, 1);
    // The shade is compared with full alpha forced, so only its hue has to match Palette::ink.
    EXPECT_TRUE (test::sameColour (centre.withAlpha (1.0f), Palette::ink, 2));
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0) << "corners are rounded off";
    EXPECT_EQ (test::opaqueBounds (image, 0), juce::Rectangle<int> (0, 0, 128, 64)) << "covers the button, no text";
}

// A plain button shades at alpha 204 when highlighted or down. An animated button follows its
// hover amount instead, whatever the flags say: about 204 × hover, so 0.5 gives 102, while 0 and
// 0.001 draw nothing.
INSTANTIATE_TEST_SUITE_P (States, HitboxShade,
                          ::testing::Values (ShadeCase { false, 0.0f, false, false, 0 },
                                             ShadeCase { false, 0.0f, true, false, 204 },
                                             ShadeCase { false, 0.0f, false, true, 204 },
                                             ShadeCase { true, 0.0f, true, true, 0 },
                                             ShadeCase { true, 0.001f, true, false, 0 },
                                             ShadeCase { true, 0.5f, false, false, 102 },
                                             ShadeCase { true, 1.0f, false, false, 204 }));

TEST (DialogLook, TextFieldFillsARoundedBackgroundAndHasNoOutlineWithoutFocus)
{
    OrvDialogLookAndFeel look;
    juce::TextEditor field;
    field.setColour (juce::TextEditor::backgroundColourId, Palette::graphite);
    field.setBounds (0, 0, 200, 40);

    juce::Image image (juce::Image::ARGB, 200, 40, true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        look.fillTextEditorBackground (g, 200, 40, field);
    }
    EXPECT_EQ (image.getPixelAt (100, 20), Palette::graphite);
    // Transparent opposite corners show the background is rounded, not a full rectangle.
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (199, 39).getAlpha(), 0);

    juce::Image outline (juce::Image::ARGB, 200, 40, true, juce::SoftwareImageType());
    {
        juce::Graphics g (outline);
        look.drawTextEditorOutline (g, 200, 40, field);
    }
    EXPECT_TRUE (test::isBlank (outline));
}

TEST (DialogLook, DrawsNoWindowChrome)
{
    OrvDialogLookAndFeel look;
    // The last argument keeps the window off the desktop; it only serves as the component passed
    // to the drawing calls.
    juce::DocumentWindow window ("dialog", juce::Colours::black, juce::DocumentWindow::allButtons, false);
    juce::Image image (juce::Image::ARGB, 200, 40, true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        look.drawDocumentWindowTitleBar (window, g, 200, 40, 0, 200, nullptr, true);
        look.drawResizableWindowBorder (g, 200, 40, juce::BorderSize<int> (4), window);
    }
    EXPECT_TRUE (test::isBlank (image));
}

TEST (CalloutLook, DrawsNothingAndHasNoBorder)
{
    TransparentCalloutLaf_Global look;
    juce::Component parent;
    parent.setSize (400, 300);
    juce::Label content;
    content.setSize (100, 60);
    // The box needs a real parent and content for the border query and background drawing.
    juce::CallOutBox box (content, { 150, 100, 20, 20 }, &parent);

    EXPECT_EQ (look.getCallOutBoxBorderSize (box), 0);

    juce::Path shape;
    shape.addRectangle (0.0f, 0.0f, 100.0f, 60.0f);
    // An empty cached image is passed, so nothing drawn could come from a cache.
    juce::Image cached;
    juce::Image image (juce::Image::ARGB, 100, 60, true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        look.drawCallOutBoxBackground (box, g, shape, cached);
    }
    EXPECT_TRUE (test::isBlank (image));

    juce::LookAndFeel_V4 stock;
    // The stock look's non-zero border shows that the zero above comes from this look.
    EXPECT_GT (stock.getCallOutBoxBorderSize (box), 0) << "the stock look would leave a border";
}

} // namespace
} // namespace tolvar
