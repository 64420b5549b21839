// tolvar-render with --set match=1: the output comes out at the input's loudness, and the summary
// (one line, or the batch table) tells the final match gain; without it, it tells none.
#include "RendererProcess.h"
#include "SoundFiles.h"

#include <gtest/gtest.h>

namespace tolvar::testing
{
namespace
{
class RenderMatch : public ::testing::Test
{
protected:
    RenderRun render (const juce::StringArray& args) { return runRenderer (args, dir.getChildFile ("presets")); }

    // Eight seconds of white noise at about -20 dBFS RMS.
    juce::File writeNoise (const juce::String& name)
    {
        juce::AudioBuffer<float> audio (2, 8 * 48000);
        juce::Random random (11);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < audio.getNumSamples(); ++i)
                audio.setSample (ch, i, 0.17f * (random.nextFloat() - 0.5f));
        const auto file = dir.getChildFile (name);
        EXPECT_TRUE (writeSoundFile (file, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 48000.0, audio));
        return file;
    }

    // RMS in dB of the last three seconds.
    static double tailLevelDb (const juce::File& file)
    {
        const auto contents = readSoundFile (file);
        const auto n = contents.audio.getNumSamples();
        double sum = 0.0;
        for (int ch = 0; ch < contents.audio.getNumChannels(); ++ch)
            for (int i = n - 3 * 48000; i < n; ++i)
                sum += std::pow (contents.audio.getSample (ch, i), 2.0);
        return 10.0 * std::log10 (sum / (3.0 * 48000.0 * contents.audio.getNumChannels()));
    }

    // The number after "match gain " in a summary.
    static std::optional<double> matchGainIn (const juce::String& text)
    {
        if (! text.contains ("match gain "))
            return std::nullopt;
        return text.fromFirstOccurrenceOf ("match gain ", false, false).upToFirstOccurrenceOf (" dB", false, false).getDoubleValue();
    }

    ScratchFolder scratch { "tolvar-render-match-test" };
    const juce::File& dir = scratch.get();
};

// A preset that makes the signal far louder plays at the input's level; OUT turned from where the
// preset put it trims on top; without MATCH the preset is as loud as it is.
TEST_F (RenderMatch, OutputAtTheInputsLevelAndTheGainInTheSummary)
{
    const auto in = writeNoise ("noise.wav");
    const auto matched = dir.getChildFile ("matched.wav"), trimmed = dir.getChildFile ("trimmed.wav"),
               plain = dir.getChildFile ("plain.wav");
    const juce::StringArray preset { "--preset-key", "Factory/Live Bass Crunchy" };

    auto on = preset;
    on.addArray ({ "--set", "match=1", in.getFullPathName(), matched.getFullPathName() });
    const auto matchedRun = render (on);
    ASSERT_EQ (matchedRun.exitCode, 0) << matchedRun.out;
    const auto gain = matchGainIn (matchedRun.out);
    ASSERT_TRUE (gain.has_value()) << matchedRun.out;
    EXPECT_LT (*gain, -6.0) << "the preset's extra loudness taken back: " << matchedRun.out;
    EXPECT_NEAR (tailLevelDb (matched), tailLevelDb (in), 1.0);

    auto withTrim = preset;
    // The preset leaves OUT at -16 dB: -19 dB is 3 dB below where it put it.
    withTrim.addArray ({ "--set", "match=1", "--param", "outputGain=-19", in.getFullPathName(), trimmed.getFullPathName() });
    ASSERT_EQ (render (withTrim).exitCode, 0);
    EXPECT_NEAR (tailLevelDb (trimmed), tailLevelDb (in) - 3.0, 1.0) << "OUT trims on top";

    auto off = preset;
    off.addArray ({ "--set", "match=0", in.getFullPathName(), plain.getFullPathName() });
    const auto plainRun = render (off);
    ASSERT_EQ (plainRun.exitCode, 0) << plainRun.out;
    EXPECT_FALSE (matchGainIn (plainRun.out).has_value()) << plainRun.out;
    EXPECT_GT (tailLevelDb (plain), tailLevelDb (in) + 6.0);
}

// Each file of a batch shows its own gain. The factory Default is the loaded preset, so OUT set on
// the command line trims on top of the match.
TEST_F (RenderMatch, TheBatchTableShowsTheGainOfEachFile)
{
    const auto a = writeNoise ("a.wav"), b = writeNoise ("b.wav");
    const auto outputs = dir.getChildFile ("out");
    const auto run = render ({ "--set", "match=1", "--param", "outputGain=-6", a.getFullPathName(), b.getFullPathName(),
                               "--out-dir", outputs.getFullPathName() });
    ASSERT_EQ (run.exitCode, 0) << run.out;
    int rows = 0;
    for (const auto& line : juce::StringArray::fromLines (run.out))
        if (const auto gain = matchGainIn (line))
        {
            ++rows;
            EXPECT_NEAR (*gain, 0.0, 2.0) << "only the setting's own change is matched: " << line;
        }
    EXPECT_EQ (rows, 2) << run.out;
    for (auto* name : { "a.wav", "b.wav" })
        EXPECT_NEAR (tailLevelDb (outputs.getChildFile (name)), tailLevelDb (a) - 6.0, 1.0) << name;
}
} // namespace
} // namespace tolvar::testing
