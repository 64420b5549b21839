// The grit tuning and V3 in the host state: root attributes written only when they differ from
// their defaults, so every state saved before is byte for byte what it was and loads with the
// defaults; restored exactly, so a project sounds after reopening as it did when it was saved.
#include "StateTestHelpers.h"

#include <gtest/gtest.h>

namespace tolvar
{
namespace
{
using namespace tolvar::testing;

constexpr const char* tuningAttributes[] { "v3Enabled", "gritDrive", "gritMix", "gritFreqLimit",
                                           "gritHighPassRatio", "gritLowPassRatio", "gritBias" };

// Values no default or rounding would bring back by chance.
void setUnusualTuning (ProcessorSettings& s)
{
    s.v3Enabled = true;
    s.setGritDrive (123.456789f);
    s.setGritMix (0.0f);
    s.setGritFreqLimit (10.0f);
    s.setGritHighPassRatio (1.99999988f);
    s.setGritLowPassRatio (3.14159274f);
    s.setGritBias (0.5f);
}

void expectSameTuning (const ChainSettings& a, const ChainSettings& b)
{
    EXPECT_EQ (a.v3Enabled, b.v3Enabled);
    EXPECT_EQ (a.grit.drive, b.grit.drive);
    EXPECT_EQ (a.grit.mix, b.grit.mix);
    EXPECT_EQ (a.grit.freqLimit, b.grit.freqLimit);
    EXPECT_EQ (a.grit.highPassRatio, b.grit.highPassRatio);
    EXPECT_EQ (a.grit.lowPassRatio, b.grit.lowPassRatio);
    EXPECT_EQ (a.grit.bias, b.grit.bias);
}

// The processor's output for a few blocks of a bass tone with the grit stage well in use.
std::vector<float> render (TolvarAudioProcessor& p)
{
    p.prepareToPlay (48000.0, 256);
    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    std::vector<float> out;
    for (int block = 0; block < 40; ++block)
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 256; ++i)
                buffer.setSample (ch, i, 0.6f * std::sin (2.0f * juce::MathConstants<float>::pi * 55.0f * (float) (block * 256 + i) / 48000.0f));
        p.processBlock (buffer, midi);
        out.insert (out.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + 256);
    }
    return out;
}

TEST (SessionTuning, RoundTripsExactlyAndSoundsTheSame)
{
    TolvarAudioProcessor saved;
    setRealValue (saved, ids::tol, 80.0f); // grit on
    setUnusualTuning (saved.settings);
    const auto blob = saveState (saved);

    TolvarAudioProcessor restored;
    restoreState (restored, blob);
    expectSameTuning (restored.settings.snapshot(), saved.settings.snapshot());
    EXPECT_EQ (saveState (restored), blob) << "saved again byte for byte";

    TolvarAudioProcessor untuned;
    setRealValue (untuned, ids::tol, 80.0f);
    const auto expected = render (saved);
    EXPECT_EQ (render (restored), expected) << "sample for sample";
    EXPECT_NE (render (untuned), expected) << "the tuning is heard, so the comparison means something";
}

TEST (SessionTuning, OnlyValuesAwayFromTheirDefaultsAreWritten)
{
    TolvarAudioProcessor p;
    auto xml = blobXml (saveState (p));
    for (auto* attribute : tuningAttributes)
        EXPECT_FALSE (xml->hasAttribute (attribute)) << attribute;

    p.settings.setGritBias (0.25f);
    xml = blobXml (saveState (p));
    EXPECT_EQ (xml->getStringAttribute ("gritBias"), "0.25");
    for (auto* attribute : tuningAttributes)
        EXPECT_EQ (xml->hasAttribute (attribute), juce::String (attribute) == "gritBias") << attribute;
}

TEST (SessionTuning, AStateSavedBeforeLoadsTheDefaultsAndSavesAsBefore)
{
    const auto oldBlob = committedStateBlob ("session-saved-without-bypass.bin");
    ASSERT_GT (oldBlob.getSize(), 0u);

    TolvarAudioProcessor p;
    setUnusualTuning (p.settings);
    restoreState (p, oldBlob);
    expectSameTuning (p.settings.snapshot(), ChainSettings {});
    const auto xml = blobXml (saveState (p));
    for (auto* attribute : tuningAttributes)
        EXPECT_FALSE (xml->hasAttribute (attribute)) << attribute;
}

TEST (SessionTuning, UnreadableValuesKeepTheirDefaultsAndOutOfRangeOnesAreLimited)
{
    const struct
    {
        const char* attribute;
        float expectedDrive;
    } cases[] {
        { "gritDrive=\"250\"", 250.0f },    { "gritDrive=\"9999\"", 400.0f }, { "gritDrive=\"-5\"", 0.0f },
        { "gritDrive=\"nan\"", 100.0f },    { "gritDrive=\"inf\"", 100.0f },  { "gritDrive=\"1e40\"", 100.0f },
        { "gritDrive=\"loud\"", 100.0f },   { "gritDrive=\"\"", 100.0f },     { "gritDrive=\" 42 \"", 42.0f },
    };
    for (const auto& c : cases)
    {
        TolvarAudioProcessor p;
        p.settings.setGritDrive (300.0f);
        restoreState (p, xmlBlob (juce::String ("<TolvarState ") + c.attribute + "/>"));
        EXPECT_EQ (p.settings.snapshot().grit.drive, c.expectedDrive) << c.attribute;
    }
}
} // namespace
} // namespace tolvar
