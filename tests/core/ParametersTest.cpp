/*
 * Checks the parameter set of a freshly built processor as a host sees it: how many parameters
 * there are and in what order, how they are grouped, and each one's name, range, default and step.
 * It also checks how values are turned into text and back. The centred frequency range is tested
 * on its own, with worked points on both sides of its centre. Each fixture test builds its own
 * processor, so no value set in one test reaches another.
 */
#include "core/ParameterIds.h"
#include "core/Parameters.h"
#include "core/TolvarAudioProcessor.h"

#include <gtest/gtest.h>

namespace tolvar
{
namespace
{
class ParametersTest : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI juce;
    TolvarAudioProcessor processor;

    // Looks the parameter up by ID and dereferences it. Every ID passed here is one of the
    // eighteen.
    juce::RangedAudioParameter& param (const char* id) { return *processor.parameters.getParameter (id); }
};

TEST_F (ParametersTest, HostSeesEighteenParametersInGroupOrder)
{
    const auto& list = processor.getParameters();
    ASSERT_EQ (list.size(), (int) ids::all.size());
    for (int i = 0; i < list.size(); ++i)
    {
        auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (list[i]);
        ASSERT_NE (withId, nullptr);
        EXPECT_EQ (withId->getParameterID(), ids::all[(size_t) i]) << "position " << i;
    }
    EXPECT_EQ (dynamic_cast<juce::AudioProcessorParameterWithID*> (list.getFirst())->getParameterID(), "bypassOn");
    EXPECT_EQ (dynamic_cast<juce::AudioProcessorParameterWithID*> (list.getLast())->getParameterID(), "mainDriveAmount");
}

TEST_F (ParametersTest, GroupsHaveTheirIdsNamesAndMembers)
{
    const auto groups = processor.getParameterTree().getSubgroups (false);
    ASSERT_EQ (groups.size(), 3);
    const std::pair<const char*, const char*> expected[] { { "general", "General" }, { "advanced", "Advanced" }, { "character", "Character" } };
    // The counts 4, 5 and 9 add up to the eighteen parameters the host sees, matching the size
    // checked in the previous test.
    const int sizes[] { 4, 5, 9 };
    for (int g = 0; g < 3; ++g)
    {
        EXPECT_EQ (groups[g]->getID(), expected[g].first);
        EXPECT_EQ (groups[g]->getName(), expected[g].second);
        EXPECT_EQ (groups[g]->getSeparator(), "/");
        EXPECT_EQ (groups[g]->getParameters (false).size(), sizes[g]);
    }
}

// One row per parameter in plain units. Booleans are listed as 0 to 1, and clipMode's three
// choices as 0 to 2.
struct ParameterFacts
{
    const char* id;
    const char* name;
    float min, max, defaultValue;
};

TEST_F (ParametersTest, NamesRangesAndDefaults)
{
    const ParameterFacts table[] {
        { "bypassOn", "Bypass", 0, 1, 0 },          { "inputGain", "Input", -24, 24, 0 },
        { "outputGain", "Output", -36, 36, 0 },     { "headroom", "Headroom", 0, 1, 0.5f },
        { "trafoOn", "Trafo", 0, 1, 1 },            { "wetPolarity", "Phase Flip", 0, 1, 0 },
        { "msDelayForPhase", "Delay (ms)", 0, 6, 0 }, { "globalMix", "Global Mix", 0, 100, 100 },
        { "clipMode", "Limiter Mode", 0, 2, 0 },    { "bassFrequency", "LOW Frequency", 10, 240, 50 },
        { "bassAmplitude", "LOW Reso", 0, 100, 0 }, { "bassDrive", "LOW Drive", 0, 100, 0 },
        { "bassDriveAmount", "LOW Mix", 0, 1, 1 },  { "tol", "LOW Grit", 0, 100, 0 },
        { "mainDriveFrequency", "HI Frequency", 20, 20000, 2000 }, { "mainDriveQ", "HI Width", 0, 100, 50 },
        { "mainDriveSaturation", "HI Drive", 0, 100, 0 }, { "mainDriveAmount", "HI Mix", 0, 1, 1 },
    };

    for (const auto& row : table)
    {
        SCOPED_TRACE (row.id);
        auto& p = param (row.id);
        EXPECT_EQ (p.getName (100), row.name);
        EXPECT_FLOAT_EQ (p.getNormalisableRange().start, row.min);
        EXPECT_FLOAT_EQ (p.getNormalisableRange().end, row.max);
        // The default goes through the range back to plain units. The raw value the processor
        // reads must start at the same number.
        EXPECT_FLOAT_EQ (p.convertFrom0to1 (p.getDefaultValue()), row.defaultValue);
        EXPECT_FLOAT_EQ (processor.parameters.getRawParameterValue (row.id)->load(), row.defaultValue);
        EXPECT_EQ (p.getLabel(), "");
        EXPECT_TRUE (p.isAutomatable());
        EXPECT_FALSE (p.isMetaParameter());
        EXPECT_EQ (p.getVersionHint(), 0);
    }
}

// These parameters move in steps of 0.01 plain units. The two frequencies have interval 0, so they
// are continuous.
TEST_F (ParametersTest, StepOfFloatParametersIsOneHundredthExceptTheFrequencies)
{
    for (auto* id : { "inputGain", "outputGain", "headroom", "msDelayForPhase", "globalMix", "bassAmplitude",
                      "bassDrive", "bassDriveAmount", "tol", "mainDriveQ", "mainDriveSaturation", "mainDriveAmount" })
        EXPECT_FLOAT_EQ (param (id).getNormalisableRange().interval, 0.01f) << id;

    for (auto* id : { "bassFrequency", "mainDriveFrequency" })
        EXPECT_EQ (param (id).getNormalisableRange().interval, 0.0f) << id;
}

struct CentredPoint
{
    float normalised, plain;
};

// Worked points: for low, centred at 50 Hz, 0.25 is halfway between 10 and 50, giving 30. 0.75 is
// the geometric mean √(50·240) ≈ 109.54. For high, 0.25 gives (20+2000)/2 = 1010, and 0.75 gives
// √(2000·20000) ≈ 6324.56.
TEST (CentredFrequencyRange, MapsLinearBelowAndLogarithmicAboveTheCentre)
{
    const auto low = centredFrequencyRange (10.0f, 240.0f, 50.0f);
    const auto high = centredFrequencyRange (20.0f, 20000.0f, 2000.0f);

    for (auto [n, v] : { CentredPoint { 0, 10 }, { 0.25f, 30 }, { 0.5f, 50 }, { 0.75f, 109.54f }, { 1, 240 } })
        EXPECT_NEAR (low.convertFrom0to1 (n), v, 0.01f) << n;
    for (auto [n, v] : { CentredPoint { 0, 20 }, { 0.25f, 1010 }, { 0.5f, 2000 }, { 0.75f, 6324.56f }, { 1, 20000 } })
        EXPECT_NEAR (high.convertFrom0to1 (n), v, 0.05f) << n;

    // 100 Hz lies above the centre: 0.5 + 0.5·ln(100/50)/ln(240/50) = 0.5 + 0.5·0.6931/1.5686 ≈
    // 0.7209. 1000 Hz lies below it: 0.5·(1000−20)/(2000−20) ≈ 0.2475.
    EXPECT_NEAR (low.convertTo0to1 (100.0f), 0.7209f, 0.00005f);
    EXPECT_NEAR (high.convertTo0to1 (1000.0f), 0.2475f, 0.00005f);
    EXPECT_FLOAT_EQ (low.convertTo0to1 (50.0f), 0.5f);
    EXPECT_FLOAT_EQ (high.convertTo0to1 (2000.0f), 0.5f);

    // Outside the range the value is clamped in both directions.
    EXPECT_FLOAT_EQ (low.convertTo0to1 (5.0f), 0.0f);
    EXPECT_FLOAT_EQ (low.convertTo0to1 (1000.0f), 1.0f);
    EXPECT_FLOAT_EQ (low.convertFrom0to1 (-1.0f), 10.0f);
    EXPECT_FLOAT_EQ (low.convertFrom0to1 (2.0f), 240.0f);

    // Round trips over the whole range.
    for (float n = 0.0f; n <= 1.0f; n += 0.01f)
        EXPECT_NEAR (high.convertTo0to1 (high.convertFrom0to1 (n)), n, 1.0e-5f);
}

TEST_F (ParametersTest, FrequencyDefaultsSitAtTheCentreOfTheNormalisedRange)
{
    // Exact equality: the default sits precisely on the normalised centre, not merely close to it.
    EXPECT_EQ (param ("bassFrequency").getDefaultValue(), 0.5f);
    EXPECT_EQ (param ("mainDriveFrequency").getDefaultValue(), 0.5f);
}

TEST_F (ParametersTest, ValuesOutsideARangeAreClamped)
{
    auto& input = param ("inputGain");
    // 30 dB is past the +24 dB end of the range, so the stored value ends at 24.
    input.setValueNotifyingHost (input.convertTo0to1 (30.0f));
    EXPECT_FLOAT_EQ (processor.parameters.getRawParameterValue ("inputGain")->load(), 24.0f);
}

TEST_F (ParametersTest, HostTexts)
{
    auto& input = param ("inputGain");
    // Input gain is shown with two decimals, while the frequency below is shown with seven.
    EXPECT_EQ (input.getText (input.convertTo0to1 (-3.5f), 100), "-3.50");
    EXPECT_FLOAT_EQ (input.convertFrom0to1 (input.getValueForText ("12.25")), 12.25f);

    auto& freq = param ("bassFrequency");
    EXPECT_EQ (freq.getText (freq.convertTo0to1 (50.0f), 100), "50.0000000");

    auto& clip = param ("clipMode");
    // Choice index 2 reads AGGRO. The text SAFE maps back to index 1.
    EXPECT_EQ (clip.getText (clip.convertTo0to1 (2.0f), 100), "AGGRO");
    clip.setValueNotifyingHost (clip.getValueForText ("SAFE"));
    EXPECT_FLOAT_EQ (processor.parameters.getRawParameterValue ("clipMode")->load(), 1.0f);

    auto& trafo = param ("trafoOn");
    EXPECT_EQ (trafo.getText (1.0f, 100), "On");
    EXPECT_EQ (trafo.getText (0.0f, 100), "Off");
}

struct PolarityCase
{
    const char* text;
    bool on;
};

TEST_F (ParametersTest, PhaseFlipTexts)
{
    auto& polarity = param ("wetPolarity");
    // The length argument is ignored here: a maximum of 3 characters still returns the whole text.
    EXPECT_EQ (polarity.getText (1.0f, 100), "Flipped 180");
    EXPECT_EQ (polarity.getText (1.0f, 3), "Flipped 180"); // whatever length the host asks for
    EXPECT_EQ (polarity.getText (0.0f, 100), "Off");

    // The table expects text holding "flip" in any letter case, or "180", to turn the flip on.
    // "On", "1", an empty string and "fli p" leave it off.
    const PolarityCase cases[] {
        { "Flipped 180", true }, { "flip", true }, { "FLIP", true }, { "fLiPpEd", true }, { "180", true },
        { "phase 180 deg", true }, { "On", false }, { "1", false }, { "", false }, { "Off", false }, { "fli p", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (polarity.getValueForText (c.text) > 0.5f, c.on) << "'" << c.text << "'";
}
} // namespace
} // namespace tolvar
