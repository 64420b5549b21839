// The four embedded faces: they load, every requested font maps onto one of them, and makeFont builds
// fonts that draw with them.
#include "widgets/EmbeddedFonts.h"
#include "widgets/OrvGlobalLNF.h"
#include "widgets/ZoruLookAndFeel.h"

#include <gtest/gtest.h>

namespace tolvar
{
namespace
{
// The four faces sit in one array, which both the pairwise distinctness loop and the MadeFont
// suite run over.
constexpr EmbeddedFace allFaces[] = { EmbeddedFace::MontserratMedium, EmbeddedFace::MontserratLight,
                                      EmbeddedFace::MontserratBold, EmbeddedFace::JostBlack };

TEST (EmbeddedTypefaces, AllFourLoadAsDistinctSharedTypefaces)
{
    // Loads the faces before looking them up. The checks below compare pointers, so equal means
    // the very same shared typeface object.
    loadEmbeddedTypefaces();

    for (size_t i = 0; i < std::size (allFaces); ++i)
    {
        const auto typeface = getEmbeddedTypeface (allFaces[i]);
        ASSERT_NE (typeface, nullptr);
        EXPECT_EQ (typeface, getEmbeddedTypeface (allFaces[i])) << "created once, then shared";

        // Compares each face only with the ones before it, so for i = 2 it checks against 0 and 1.
        // This covers all six pairs of the four faces exactly once.
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE (typeface, getEmbeddedTypeface (allFaces[j]));
    }

    EXPECT_TRUE (getEmbeddedTypeface (EmbeddedFace::MontserratMedium)->getName().containsIgnoreCase ("montserrat"));
    EXPECT_TRUE (getEmbeddedTypeface (EmbeddedFace::JostBlack)->getName().containsIgnoreCase ("jost"));
}

// Eight threads ask for the same face at the same moment. Each result must be the same pointer a
// later call returns, so concurrent first use must yield a single typeface.
TEST (EmbeddedTypefaces, LoadingFromManyThreadsAtOnceGivesOneTypefacePerFace)
{
    std::vector<std::thread> threads;
    std::vector<juce::Typeface::Ptr> seen (8);

    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back ([&seen, i] { seen[i] = getEmbeddedTypeface (EmbeddedFace::JostBlack); });

    for (auto& t : threads)
        t.join();

    for (const auto& typeface : seen)
        EXPECT_EQ (typeface, getEmbeddedTypeface (EmbeddedFace::JostBlack));
}

// One row of the resolution table: the family name and style flags given to juce::Font, and the
// face they must map to.
struct ResolutionCase
{
    const char* family;
    int styleFlags;
    EmbeddedFace expected;
};

class FontResolution : public ::testing::TestWithParam<ResolutionCase> {};

TEST_P (FontResolution, RequestedFamilyAndWeightPickTheFace)
{
    const auto& c = GetParam();
    const juce::Font requested (c.family, 14.0f, c.styleFlags);

    EXPECT_EQ (chooseEmbeddedFace (requested), c.expected);
    EXPECT_EQ (resolveEmbeddedTypeface (requested), getEmbeddedTypeface (c.expected));
}

// The rows show these rules. Matching ignores case, and a light family keeps the light face
// whatever the style flags. Bold upgrades only the plain family, and Jost stays Black. Any other
// family, including the default sans-serif placeholder and a bare "Light", falls back to the
// medium face.
INSTANTIATE_TEST_SUITE_P (Families, FontResolution,
                          ::testing::Values (ResolutionCase { "Montserrat", juce::Font::plain, EmbeddedFace::MontserratMedium },
                                             ResolutionCase { "montserrat", juce::Font::bold, EmbeddedFace::MontserratBold },
                                             ResolutionCase { "Montserrat Light", juce::Font::plain, EmbeddedFace::MontserratLight },
                                             ResolutionCase { "Montserrat Light", juce::Font::bold, EmbeddedFace::MontserratLight },
                                             ResolutionCase { "MONTSERRAT LIGHT", juce::Font::italic, EmbeddedFace::MontserratLight },
                                             ResolutionCase { "Jost", juce::Font::plain, EmbeddedFace::JostBlack },
                                             ResolutionCase { "Jost", juce::Font::bold, EmbeddedFace::JostBlack },
                                             ResolutionCase { "Arial", juce::Font::bold, EmbeddedFace::MontserratMedium },
                                             ResolutionCase { "<Sans-Serif>", juce::Font::plain, EmbeddedFace::MontserratMedium },
                                             ResolutionCase { "Light", juce::Font::plain, EmbeddedFace::MontserratMedium }));

// Both look-and-feels must give the same answer. A plain Font (12.0f) with no family resolves to
// the medium face in the global one.
TEST (FontResolution, BothLookAndFeelsAnswerTheEmbeddedFace)
{
    ZoruLookAndFeel editorLook;
    OrvGlobalLNF globalLook;
    const juce::Font requested ("Montserrat Light", 12.0f, juce::Font::bold);

    EXPECT_EQ (editorLook.getTypefaceForFont (requested), getEmbeddedTypeface (EmbeddedFace::MontserratLight));
    EXPECT_EQ (globalLook.getTypefaceForFont (requested), getEmbeddedTypeface (EmbeddedFace::MontserratLight));
    EXPECT_EQ (globalLook.getTypefaceForFont (juce::Font (12.0f)), getEmbeddedTypeface (EmbeddedFace::MontserratMedium));
}

class MadeFont : public ::testing::TestWithParam<EmbeddedFace> {};

TEST_P (MadeFont, DrawsWithTheFaceAtTheHeightAndMapsBackToIt)
{
    const auto face = GetParam();

    // The width check only needs the text to measure wider than the font is tall. A face that drew
    // no glyphs would measure zero and fail it.
    const auto font = makeFont (face, 28.0f);
    EXPECT_EQ (font.getTypefacePtr(), getEmbeddedTypeface (face));
    EXPECT_FLOAT_EQ (font.getHeight(), 28.0f);
    EXPECT_EQ (chooseEmbeddedFace (font), face) << "a copy whose typeface is dropped resolves to the same face";
    EXPECT_GT (font.getStringWidthFloat ("Tolvar 1.3.4"), 28.0f);
}

INSTANTIATE_TEST_SUITE_P (AllFaces, MadeFont, ::testing::ValuesIn (allFaces));

// makeFont clamps the height, so 0 comes back as 0.1 and a million comes back as 10000.
TEST (MadeFont, HeightIsLimitedToJucesRange)
{
    EXPECT_FLOAT_EQ (makeFont (EmbeddedFace::JostBlack, 0.0f).getHeight(), 0.1f);
    EXPECT_FLOAT_EQ (makeFont (EmbeddedFace::JostBlack, 1.0e6f).getHeight(), 10000.0f);
}

// Measuring a string at 40 px tells the faces apart without comparing outlines. The light face
// must set narrower than the bold one, and the medium and Jost faces must not measure the same.
TEST (MadeFont, FacesDrawDifferently)
{
    const auto widthOf = [] (EmbeddedFace face) { return makeFont (face, 40.0f).getStringWidthFloat ("DRIVE 100%"); };

    EXPECT_LT (widthOf (EmbeddedFace::MontserratLight), widthOf (EmbeddedFace::MontserratBold));
    EXPECT_NE (widthOf (EmbeddedFace::MontserratMedium), widthOf (EmbeddedFace::JostBlack));
}

} // namespace
} // namespace tolvar
