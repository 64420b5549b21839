// Everything the plug-in carries inside itself: the resource lookup, the pictures and the font files.
#include "assets/RenderHelpers.h"

#include "BinaryData.h"

#include <gtest/gtest.h>

namespace tolvar
{
namespace
{
// Looks up the identifier and decodes the bytes with whichever image format recognises them. An
// unknown identifier or undecodable data gives an invalid Image, which each caller's isValid
// assertion then reports.
juce::Image decodeResource (const char* identifier)
{
    int size = 0;
    const auto* data = BinaryData::getNamedResource (identifier, size);
    return data != nullptr ? juce::ImageFileFormat::loadFrom (data, static_cast<size_t> (size)) : juce::Image();
}

TEST (EmbeddedResources, EveryListedIdentifierResolvesToBytes)
{
    // Guards against an empty list, which would let the loop pass without checking anything.
    ASSERT_GT (BinaryData::namedResourceListSize, 0);

    // namedResourceList and originalFilenames are parallel arrays, so index i names the same
    // resource in both.
    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
    {
        int size = 0;
        const auto* data = BinaryData::getNamedResource (BinaryData::namedResourceList[i], size);
        EXPECT_NE (data, nullptr) << BinaryData::namedResourceList[i];
        EXPECT_GT (size, 0) << BinaryData::namedResourceList[i];
        EXPECT_NE (BinaryData::originalFilenames[i], nullptr);
    }
}

TEST (EmbeddedResources, LookupTakesIdentifiersNotFileNames)
{
    // size starts at -1 so the test can see that a failed lookup writes 0 rather than leaving it
    // untouched.
    int size = -1;
    const auto* preset = BinaryData::getNamedResource ("Default_orv", size);
    ASSERT_NE (preset, nullptr);
    EXPECT_TRUE (juce::String::fromUTF8 (preset, size).contains ("TolvarPreset"));

    size = -1;
    // The dotted form is the file name, not the identifier, so it must not resolve.
    EXPECT_EQ (BinaryData::getNamedResource ("Default.orv", size), nullptr);
    EXPECT_EQ (size, 0);

    size = -1;
    EXPECT_EQ (BinaryData::getNamedResource ("no_such_resource", size), nullptr);
    EXPECT_EQ (size, 0);
}

TEST (EmbeddedResources, IdentifiersAreMadeFromTheFileNames)
{
    // The pairs show how identifiers are made. Dots and spaces become underscores, a leading digit
    // gets an underscore in front, and a hyphen is dropped.
    const std::pair<const char*, const char*> cases[] = {
        { "_808_Transition_orv", "808 Transition.orv" },
        { "Acoustic_Guitar_Less_Transienty_orv", "Acoustic Guitar Less Transient-y.orv" },
        { "BACKGROUND_png", "BACKGROUND.png" },
        { "MontserratMedium_ttf", "MontserratMedium.ttf" },
    };

    for (const auto& [identifier, fileName] : cases)
    {
        const auto* original = BinaryData::getNamedResourceOriginalFilename (identifier);
        ASSERT_NE (original, nullptr) << identifier;
        EXPECT_STREQ (original, fileName);
    }
}

// The pixel size each embedded picture must decode to.
struct PictureCase
{
    const char* identifier;
    int width, height;
};

class EmbeddedPicture : public ::testing::TestWithParam<PictureCase> {};

TEST_P (EmbeddedPicture, DecodesAtItsSize)
{
    const auto& c = GetParam();
    const auto image = decodeResource (c.identifier);

    ASSERT_TRUE (image.isValid()) << c.identifier;
    EXPECT_EQ (image.getWidth(), c.width);
    EXPECT_EQ (image.getHeight(), c.height);
    // Every picture must carry an alpha channel, even the background, which a later test finds
    // fully opaque at its corners.
    EXPECT_TRUE (image.hasAlphaChannel());
}

// The background is 1792 x 1056, twice the 896 x 528 image the benchmark paints at scale 1. Large
// knobs are 416 square, small ones 160, the legacy knob 128, and both slider thumbs 80 x 92.
INSTANTIATE_TEST_SUITE_P (AllPictures, EmbeddedPicture,
                          ::testing::Values (PictureCase { "BACKGROUND_png", 1792, 1056 },
                                             PictureCase { "KNOB_PURPLE_LARGE_png", 416, 416 },
                                             PictureCase { "KNOB_PURPLE_SMALL_png", 160, 160 },
                                             PictureCase { "KNOB_BLUE_LARGE_png", 416, 416 },
                                             PictureCase { "KNOB_BLUE_SMALL_png", 160, 160 },
                                             PictureCase { "KNOB_WHITE_SMALL_png", 160, 160 },
                                             PictureCase { "KNOB_WHITE_LEGACY_png", 128, 128 },
                                             PictureCase { "SLIDER_BLUE_png", 80, 92 },
                                             PictureCase { "SLIDER_PURPLE_png", 80, 92 }));

// One knob picture's expected colours as 0xAARRGGBB values. ringWidth is 0 for knobs without a
// ring, and dotTop and dotBottom give the dot's rows on the centre column.
struct KnobPictureCase
{
    const char* identifier;
    juce::uint32 disc, ring, dot;
    float ringWidth;
    int dotTop, dotBottom; // first and last row of the pointer dot
};

class KnobPicture : public ::testing::TestWithParam<KnobPictureCase> {};

// The mirror loop pairs column middle - dx with middle - 1 + dx, for example 207 with 208 and 206
// with 209 in a 416-wide picture. These columns mirror each other about the line between the two
// centre columns. Only the dot's rows and 15 columns on each side are compared.
TEST_P (KnobPicture, FlatDiscWithRingAndDotAtTwelveOClock)
{
    const auto& c = GetParam();
    const auto image = decodeResource (c.identifier);
    ASSERT_TRUE (image.isValid());
    // The width also gives the last row and the centre row, so the picture is taken as square. For
    // example, a width of 416 gives last = 415 and middle = 208.
    const auto last = image.getWidth() - 1, middle = image.getWidth() / 2;

    for (const auto& corner : { juce::Point<int> (0, 0), { last, 0 }, { 0, last }, { last, last } })
        EXPECT_EQ (image.getPixelAt (corner.x, corner.y).getAlpha(), 0) << c.identifier;

    EXPECT_TRUE (test::sameColour (image.getPixelAt (middle, middle), juce::Colour (c.disc), 1));
    // The middle of the dot's rows must show the dot colour, and 3 rows above and below it the
    // disc must show again. For the large knobs that means row 56 for the dot and rows 41 and 71
    // for the disc.
    EXPECT_TRUE (test::sameColour (image.getPixelAt (middle, (c.dotTop + c.dotBottom) / 2), juce::Colour (c.dot), 1));
    EXPECT_TRUE (test::sameColour (image.getPixelAt (middle, c.dotTop - 3), juce::Colour (c.disc), 1));
    EXPECT_TRUE (test::sameColour (image.getPixelAt (middle, c.dotBottom + 3), juce::Colour (c.disc), 1));

    if (c.ringWidth > 0)
    {
        // On the centre column, row 7 must show the ring colour and row 17 the disc colour. Only
        // the ringed large knobs get this check.
        EXPECT_TRUE (test::sameColour (image.getPixelAt (middle, 7), juce::Colour (c.ring), 1));
        EXPECT_TRUE (test::sameColour (image.getPixelAt (middle, 17), juce::Colour (c.disc), 1));
    }

    // The dot lies on the vertical centre line: the picture is mirror-symmetric left to right.
    for (int y = c.dotTop; y <= c.dotBottom; ++y)
        for (int dx = 1; dx < 16; ++dx)
            EXPECT_TRUE (test::sameColour (image.getPixelAt (middle - dx, y), image.getPixelAt (middle - 1 + dx, y), 3))
                << c.identifier << " row " << y;
}

// Large knobs have a ring and a dot on rows 44 to 68. Small knobs have no ring, and their ring
// colour of 0 is never read because ringWidth is 0; their dot runs over rows 20 to 39. The white
// knobs turn the colours around, with a dark dot on a light disc.
INSTANTIATE_TEST_SUITE_P (AllKnobs, KnobPicture,
                          ::testing::Values (KnobPictureCase { "KNOB_PURPLE_LARGE_png", 0xff821782, 0xff461d6b, 0xffe6e7e8, 15, 44, 68 },
                                             KnobPictureCase { "KNOB_BLUE_LARGE_png", 0xff187f7f, 0xff1b5957, 0xffe6e7e8, 15, 44, 68 },
                                             KnobPictureCase { "KNOB_PURPLE_SMALL_png", 0xff821782, 0, 0xffe6e7e8, 0, 20, 39 },
                                             KnobPictureCase { "KNOB_BLUE_SMALL_png", 0xff187f7f, 0, 0xffe6e7e8, 0, 20, 39 },
                                             KnobPictureCase { "KNOB_WHITE_SMALL_png", 0xffe6e7e8, 0, 0xff2d2d2d, 0, 20, 39 },
                                             KnobPictureCase { "KNOB_WHITE_LEGACY_png", 0xffe6e7e8, 0, 0xff2d2d2d, 0, 16, 31 }));

TEST (ThumbPicture, DiscOverASoftShadowWithTransparentLowestRows)
{
    // In an 80 x 92 thumb, column 40 is the centre. Row 10 lies in the opaque disc, and row 74 in
    // a shadow that must be partly transparent and near black. The bottom row, 91, must be fully
    // clear across its width.
    for (const auto* identifier : { "SLIDER_BLUE_png", "SLIDER_PURPLE_png" })
    {
        const auto image = decodeResource (identifier);
        ASSERT_TRUE (image.isValid());

        EXPECT_EQ (image.getPixelAt (40, 10).getAlpha(), 255) << identifier;
        const auto shadow = image.getPixelAt (40, 74);
        EXPECT_GT (shadow.getAlpha(), 0) << identifier;
        EXPECT_LT (shadow.getAlpha(), 255) << identifier;
        EXPECT_LT (shadow.getBrightness(), 0.1f) << identifier;

        for (int x = 0; x < image.getWidth(); ++x)
            EXPECT_EQ (image.getPixelAt (x, image.getHeight() - 1).getAlpha(), 0) << identifier;
    }
}

TEST (BackgroundPicture, OpaqueWithDarkTopBarAndTealPanel)
{
    const auto image = decodeResource ("BACKGROUND_png");
    ASSERT_TRUE (image.isValid());

    // The background must be opaque at all four corners of its 1792 x 1056 pixels, which is twice
    // the logical size.
    for (const auto& corner : { juce::Point<int> (0, 0), { 1791, 0 }, { 0, 1055 }, { 1791, 1055 } })
        EXPECT_EQ (image.getPixelAt (corner.x, corner.y).getAlpha(), 255);

    const auto bar = image.getPixelAt (1000, 60);    // logical (500, 30), between the top-bar buttons
    EXPECT_LT (bar.getBrightness(), 0.15f);

    const auto panel = image.getPixelAt (900, 1000); // logical (450, 500), below the OUT knob
    // Teal here means that green and blue each exceed red by more than 10 out of 255.
    EXPECT_GT (panel.getGreen(), panel.getRed() + 10);
    EXPECT_GT (panel.getBlue(), panel.getRed() + 10);
}

// One embedded font file and its exact length in bytes.
struct FontFileCase
{
    const char* identifier;
    int bytes;
};

class EmbeddedFontFile : public ::testing::TestWithParam<FontFileCase> {};

// The sizes must match exactly, so swapping in any other build of a font file fails here until the
// table below is updated.
TEST_P (EmbeddedFontFile, HasTheSizeOfThePinnedRelease)
{
    int size = 0;
    const auto* data = BinaryData::getNamedResource (GetParam().identifier, size);

    ASSERT_NE (data, nullptr);
    EXPECT_EQ (size, GetParam().bytes);
    // TrueType files start with the sfnt version 1.0.
    EXPECT_EQ (juce::ByteOrder::bigEndianInt (data), 0x00010000u);
}

// The expected byte sizes of the four embedded font files.
INSTANTIATE_TEST_SUITE_P (AllFonts, EmbeddedFontFile,
                          ::testing::Values (FontFileCase { "MontserratMedium_ttf", 330872 },
                                             FontFileCase { "MontserratLight_ttf", 330888 },
                                             FontFileCase { "MontserratBold_ttf", 335788 },
                                             FontFileCase { "JostBlack_ttf", 61692 }));

} // namespace
} // namespace tolvar
