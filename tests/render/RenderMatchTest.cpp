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

TEST_F (RenderMatch, OutputAtTheInputsLevelAndTheGainInTheSummary)
{
    const auto in = writeNoise ("noise.wav");
    const auto matched = dir.getChildFile ("matched.wav"), plain = dir.getChildFile ("plain.wav");

    const auto on = render ({ "--set", "match=1", "--param", "outputGain=12", in.getFullPathName(), matched.getFullPathName() });
    ASSERT_EQ (on.exitCode, 0) << on.out;
    const auto gain = matchGainIn (on.out);
    ASSERT_TRUE (gain.has_value()) << on.out;
    EXPECT_NEAR (*gain, -12.0, 1.5) << on.out;
    EXPECT_NEAR (tailLevelDb (matched), tailLevelDb (in), 1.0);

    const auto off = render ({ "--set", "match=0", "--param", "outputGain=12", in.getFullPathName(), plain.getFullPathName() });
    ASSERT_EQ (off.exitCode, 0) << off.out;
    EXPECT_FALSE (matchGainIn (off.out).has_value()) << off.out;
    EXPECT_GT (tailLevelDb (plain), tailLevelDb (in) + 9.0);
}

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
            EXPECT_NEAR (*gain, 6.0, 1.5) << line;
        }
    EXPECT_EQ (rows, 2) << run.out;
}
} // namespace
} // namespace tolvar::testing
