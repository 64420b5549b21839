// The renderer's audio files: every input format it reads, every output format and bit depth it
// writes, the 16-bit dither and the clipping of integer samples. At 0 % mix the processor passes
// its input through untouched, so what comes out shows what the file handling did.

#include "RendererProcess.h"
#include "SoundFiles.h"

#include <gtest/gtest.h>

namespace tolvar::testing
{
namespace
{
constexpr double sampleRate = 44100.0;
constexpr int length = 20000;

class AudioFormats : public ::testing::Test
{
protected:
    RenderRun render (const juce::StringArray& args)
    {
        juce::StringArray command { "--param", "globalMix=0" };
        command.addArray (args);
        return runRenderer (command, dir.getChildFile ("presets"));
    }

    juce::File file (const juce::String& name) const { return dir.getChildFile (name); }

    ScratchFolder scratch { "tolvar-render-formats" };
    const juce::File& dir = scratch.get();
};

// The known signal as a file of the given format holds it: rounded to the format's bits.
juce::AudioBuffer<float> quantised (const juce::AudioBuffer<float>& audio, int bits)
{
    auto copy = audio;
    if (bits == 0)
        return copy;
    const auto scale = std::ldexp (1.0, bits - 1);
    for (int ch = 0; ch < copy.getNumChannels(); ++ch)
        for (int i = 0; i < copy.getNumSamples(); ++i)
            copy.setSample (ch, i, (float) ((double) std::llround (copy.getSample (ch, i) * scale) / scale));
    return copy;
}

TEST_F (AudioFormats, ReadsEveryInputFormatBackToTheSamplesItHolds)
{
    struct InputCase
    {
        const char* name;
        int format;
        int bits;         // 0 for float samples
        double tolerance; // beyond the format's own rounding
    };
    const InputCase cases[] {
        { "in16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 16, 0.0 },
        { "in24.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 24, 0.0 },
        { "in32.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_32, 32, 1.0e-7 },
        { "float.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 0, 0.0 },
        { "double.wav", SF_FORMAT_WAV | SF_FORMAT_DOUBLE, 0, 0.0 },
        { "extensible24.wav", SF_FORMAT_WAVEX | SF_FORMAT_PCM_24, 24, 0.0 },
        { "extensiblefloat.wav", SF_FORMAT_WAVEX | SF_FORMAT_FLOAT, 0, 0.0 },
        { "in16.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 16, 0.0 },
        { "in24.aif", SF_FORMAT_AIFF | SF_FORMAT_PCM_24, 24, 0.0 },
        { "in16.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 16, 0.0 },
        { "in24.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 24, 0.0 },
        { "lossy.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 0, 0.02 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        for (int channels : { 1, 2 })
        {
            const auto signal = knownSignal (channels, length, sampleRate);
            const auto in = file (juce::String (channels) + c.name);
            ASSERT_TRUE (writeSoundFile (in, c.format, sampleRate, signal));

            const auto out = file ("out.wav");
            const auto run = render ({ in.getFullPathName(), out.getFullPathName() });
            ASSERT_EQ (run.exitCode, 0) << run.out;

            const auto result = readSoundFile (out);
            ASSERT_TRUE (result.ok);
            EXPECT_EQ (result.info.samplerate, (int) sampleRate);
            EXPECT_EQ (result.info.format, SF_FORMAT_WAV | SF_FORMAT_FLOAT) << "32-bit float is the WAV default";
            EXPECT_LE (largestDifference (result.audio, quantised (signal, c.bits)), c.tolerance);
        }
    }
}

TEST_F (AudioFormats, WritesEachFormatAndDepthByTheOutputsExtension)
{
    struct OutputCase
    {
        const char* name;
        const char* bits; // empty for the format's default
        int expectedFormat;
        double tolerance; // largest difference from the input allowed
    };
    constexpr double lsb16 = 1.0 / 32768.0, lsb24 = 1.0 / 8388608.0;
    const OutputCase cases[] {
        { "default.wav", "", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 0.0 },
        { "b32.wav", "32f", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 0.0 },
        { "b24.wav", "24", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 0.5 * lsb24 },
        { "b16.wav", "16", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1.5 * lsb16 },
        { "default.aiff", "", SF_FORMAT_AIFF | SF_FORMAT_FLOAT, 0.0 },
        { "b24.aif", "24", SF_FORMAT_AIFF | SF_FORMAT_PCM_24, 0.5 * lsb24 },
        { "B16.AIFF", "16", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 1.5 * lsb16 },
        { "default.flac", "", SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 0.5 * lsb24 },
        { "b16.flac", "16", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1.5 * lsb16 },
    };

    const auto signal = knownSignal (2, length, 96000.0);
    const auto in = file ("in.wav");
    ASSERT_TRUE (writeSoundFile (in, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 96000.0, signal));

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::StringArray args;
        if (*c.bits != 0)
            args.addArray ({ "--bits", c.bits });
        args.addArray ({ in.getFullPathName(), file (c.name).getFullPathName() });
        const auto run = render (args);
        ASSERT_EQ (run.exitCode, 0) << run.out;

        const auto result = readSoundFile (file (c.name));
        ASSERT_TRUE (result.ok);
        EXPECT_EQ (result.info.format, c.expectedFormat);
        EXPECT_EQ (result.info.samplerate, 96000) << "the input's sample rate is kept";
        EXPECT_LE (largestDifference (result.audio, signal), c.tolerance + 1.0e-9);
        EXPECT_EQ (run.out.contains ("0 samples clipped"), (c.expectedFormat & SF_FORMAT_SUBMASK) != SF_FORMAT_FLOAT) << run.out;
    }
}

// TPDF dither of +-1 LSB adds noise of 1/6 LSB^2 to the 1/12 LSB^2 of rounding: the error of a
// 16-bit output is 0.5 LSB RMS, with nothing left of the signal in it. Silence gets it too.
TEST_F (AudioFormats, SixteenBitOutputCarriesTriangularDitherAtItsExpectedLevel)
{
    for (const float peak : { 0.5f, 0.0f })
    {
        SCOPED_TRACE (peak);
        const auto signal = knownSignal (2, 100000, sampleRate, peak);
        const auto in = file ("in.wav");
        ASSERT_TRUE (writeSoundFile (in, SF_FORMAT_WAV | SF_FORMAT_FLOAT, sampleRate, signal));
        const auto run = render ({ "--bits", "16", in.getFullPathName(), file ("out.wav").getFullPathName() });
        ASSERT_EQ (run.exitCode, 0) << run.out;

        const auto result = readSoundFile (file ("out.wav"));
        ASSERT_TRUE (result.ok);
        double sum = 0.0, sumSquares = 0.0, correlation = 0.0, largest = 0.0;
        const auto n = (double) signal.getNumSamples() * signal.getNumChannels();
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < signal.getNumSamples(); ++i)
            {
                const auto error = ((double) result.audio.getSample (ch, i) - signal.getSample (ch, i)) * 32768.0;
                sum += error;
                sumSquares += error * error;
                correlation += error * signal.getSample (ch, i);
                largest = std::max (largest, std::abs (error));
            }
        EXPECT_NEAR (std::sqrt (sumSquares / n), 0.5, 0.02) << "error RMS in LSB";
        EXPECT_NEAR (sum / n, 0.0, 0.01) << "the dither has no offset";
        EXPECT_LE (largest, 1.5) << "within a rounding step and the dither's peak";
        EXPECT_NEAR (correlation / n, 0.0, 0.005) << "the error does not follow the signal";
    }
}

TEST_F (AudioFormats, IntegerOutputClipsAtFullScaleAndCountsTheClippedSamples)
{
    // A tone 3.5 dB over full scale, in a float file (which holds it).
    const auto signal = knownSignal (2, length, sampleRate, 1.5f);
    const auto in = file ("hot.wav");
    ASSERT_TRUE (writeSoundFile (in, SF_FORMAT_WAV | SF_FORMAT_FLOAT, sampleRate, signal));

    int expected = 0;
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < length; ++i)
        {
            const auto value = std::llround (signal.getSample (ch, i) * 8388608.0);
            expected += (value > 8388607 || value < -8388608) ? 1 : 0;
        }
    ASSERT_GT (expected, 1000);

    // Clipping is a warning: the count in the summary and in the warning, and the exit code for
    // a run with warnings.
    auto run = render ({ "--bits", "24", in.getFullPathName(), file ("out.wav").getFullPathName() });
    ASSERT_EQ (run.exitCode, 4) << run.out;
    EXPECT_TRUE (run.out.contains ("; " + juce::String (expected) + " samples clipped;")) << run.out;
    EXPECT_TRUE (run.out.contains ("warning: " + file ("out.wav").getFullPathName() + ": " + juce::String (expected)
                                   + " samples clipped at full scale")) << run.out;
    const auto range = readSoundFile (file ("out.wav")).audio.findMinMax (0, 0, length);
    EXPECT_EQ (range.getStart(), -1.0f);
    EXPECT_EQ (range.getEnd(), 8388607.0f / 8388608.0f);

    // Float output keeps what lies beyond full scale, and warns with its peak.
    run = render ({ in.getFullPathName(), file ("float.wav").getFullPathName() });
    ASSERT_EQ (run.exitCode, 4) << run.out;
    EXPECT_FALSE (run.out.contains ("clipped")) << run.out;
    EXPECT_TRUE (run.out.contains ("warning: " + file ("float.wav").getFullPathName() + " peaks at +3.52 dBFS, above full scale"))
        << run.out;
    EXPECT_NEAR (readSoundFile (file ("float.wav")).audio.getMagnitude (0, length), 1.5f, 1.0e-3);
}
} // namespace
} // namespace tolvar::testing
