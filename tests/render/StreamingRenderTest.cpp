// Rendering a block at a time: the processor gets the same blocks as when the whole audio is in
// memory, so the output is the same sample for sample, however the blocks, the reader's chunks
// and the end of the input fall, with the HQ route's latency compensated and the dither of
// 16-bit output running on across the pieces.

#include "BlockProcessing.h"
#include "ProcessorSetup.h"
#include "RendererProcess.h"
#include "SampleQuantiser.h"
#include "SoundFiles.h"

#include <gtest/gtest.h>

namespace tolvar::testing
{
namespace
{
using namespace tolvar::render;

// Program-like material: a swept bass with a pumping envelope, a steady tone and some noise,
// loud enough to drive the saturating stages and the limiter.
juce::AudioBuffer<float> material (int channels, int frames, double rate, float level)
{
    juce::AudioBuffer<float> audio (channels, frames);
    juce::Random noise (1234);
    double phase = 0.0;
    for (int i = 0; i < frames; ++i)
    {
        const auto t = i / rate;
        phase += juce::MathConstants<double>::twoPi * 55.0 * std::pow (2.0, std::fmod (t, 8.0) / 2.0) / rate;
        const auto envelope = 0.5 + 0.5 * std::sin (juce::MathConstants<double>::twoPi * 0.3 * t);
        for (int ch = 0; ch < channels; ++ch)
            audio.setSample (ch, i, level * (float) (envelope * std::sin (phase + ch) + 0.3 * std::sin (7757.0 * t)
                                                     + 0.05 * (noise.nextDouble() - 0.5)));
    }
    return audio;
}

RenderOptions optionsFor (int blockSize, std::vector<std::pair<std::string, std::string>> settings, std::string presetKey = {})
{
    RenderOptions options;
    options.blockSize = blockSize;
    options.settings = std::move (settings);
    options.presetKey = std::move (presetKey);
    return options;
}

class StreamingRender : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ (setenv ("TOLVAR_PRESETS_ROOT", presets.getFullPathName().toRawUTF8(), 1), 0); }

    // The whole audio through a processor as a host with latency compensation would give it,
    // written here once more, apart from the renderer's code: blocks of the host's size over the
    // input and `latency` samples of silence after it, the first `latency` samples dropped.
    static juce::AudioBuffer<float> processedWhole (const RenderOptions& options, const juce::AudioBuffer<float>& input, double rate)
    {
        auto processor = makeProcessor (options, input.getNumChannels(), Warnings::quiet);
        processor->prepareToPlay (rate, options.blockSize);
        const auto latency = processor->getLatencySamples();
        const auto total = input.getNumSamples() + latency;

        juce::AudioBuffer<float> padded (input.getNumChannels(), total);
        padded.clear();
        for (int ch = 0; ch < input.getNumChannels(); ++ch)
            padded.copyFrom (ch, 0, input, ch, 0, input.getNumSamples());
        juce::MidiBuffer midi;
        for (int start = 0; start < total; start += options.blockSize)
        {
            juce::AudioBuffer<float> block (padded.getArrayOfWritePointers(), padded.getNumChannels(), start,
                                            std::min (options.blockSize, total - start));
            processor->processBlock (block, midi);
        }

        juce::AudioBuffer<float> output (input.getNumChannels(), input.getNumSamples());
        for (int ch = 0; ch < input.getNumChannels(); ++ch)
            output.copyFrom (ch, 0, padded, ch, latency, input.getNumSamples());
        return output;
    }

    ScratchFolder scratch { "tolvar-render-streaming" };
    const juce::File presets = scratch.get().getChildFile ("presets");
};

TEST_F (StreamingRender, StreamEqualsTheWholeBufferInAnyBlockSize)
{
    struct Case
    {
        int blockSize;
        int channels;
        int frames;
        bool hq;
    };
    const Case cases[] {
        { 512, 2, 100000, false }, { 333, 1, 70001, false }, { 1, 2, 5000, false }, { 65536, 2, 200000, false },
        { 512, 2, 100000, true },  { 100, 1, 30011, true },  { 1, 2, 3000, true },  { 4096, 2, 65536 + 79, true },
        { 79, 2, 79 * 50, true },  { 80, 2, 20, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.blockSize) + " samples per block, " + juce::String (c.frames) + " frames, hq " + juce::String ((int) c.hq));
        const auto options = optionsFor (c.blockSize, { { "hq", c.hq ? "1" : "0" } }, "Factory/Live Bass Crunchy");
        const auto input = material (c.channels, c.frames, 48000.0, 0.5f);

        auto whole = input;
        auto processor = makeProcessor (options, c.channels, Warnings::quiet);
        processor->prepareToPlay (48000.0, c.blockSize);
        processInBlocks (*processor, whole, c.blockSize);

        BufferSource source (input, 48000.0);
        juce::AudioBuffer<float> streamed (c.channels, c.frames);
        int written = 0;
        auto streamProcessor = makeProcessor (options, c.channels, Warnings::quiet);
        streamProcessor->prepareToPlay (48000.0, c.blockSize);
        streamInBlocks (*streamProcessor, source, [&] (const juce::AudioBuffer<float>& block, int start, int count) {
            ASSERT_LE (written + count, c.frames);
            for (int ch = 0; ch < c.channels; ++ch)
                streamed.copyFrom (ch, written, block, ch, start, count);
            written += count;
        }, c.blockSize);

        EXPECT_EQ (written, c.frames);
        EXPECT_EQ (largestDifference (streamed, whole), 0.0);
        EXPECT_EQ (largestDifference (whole, processedWhole (options, input, 48000.0)), 0.0);
    }
}

// Dither and clipping count go on from piece to piece as over the whole.
TEST_F (StreamingRender, QuantisingInPiecesEqualsQuantisingTheWhole)
{
    const auto audio = material (2, 30000, 48000.0, 1.4f);
    for (const int bits : { 16, 24 })
    {
        SampleQuantiser whole (bits, bits == 16), pieces (bits, bits == 16);
        std::vector<int> expected, piece, joined;
        whole.quantise (audio, 0, audio.getNumSamples(), expected);
        for (int start = 0, step = 1; start < audio.getNumSamples(); start += step, step = step * 3 + 1)
        {
            const auto count = std::min (step, audio.getNumSamples() - start);
            pieces.quantise (audio, start, count, piece);
            joined.insert (joined.end(), piece.begin(), piece.end());
        }
        EXPECT_EQ (joined, expected) << bits;
        EXPECT_GT (whole.clippedSamples(), 1000) << bits;
        EXPECT_EQ (pieces.clippedSamples(), whole.clippedSamples()) << bits;
    }
}

// The command as a user runs it on minutes of audio: the file equals the processor run directly
// over the whole input, then written as the format holds it.
TEST_F (StreamingRender, MinutesThroughTheCommandEqualTheProcessorRunDirectly)
{
    struct Case
    {
        const char* name;
        const char* preset;
        double seconds;
        int blockSize;
        std::vector<std::pair<std::string, std::string>> settings;
        const char* bits; // empty: 32-bit float
        float level;
    };
    const Case cases[] {
        { "four minutes", "Factory/Live Bass Crunchy", 240.0, 512, {}, "", 0.5f },
        { "HQ, dithered 16 bits", "Factory/Live Bass Crunchy", 60.0, 333, { { "hq", "1" } }, "16", 0.5f },
        { "clipped 24 bits", "Factory/Default", 30.0, 4096, {}, "24", 1.5f },
    };
    constexpr double rate = 48000.0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto input = material (2, (int) (c.seconds * rate), rate, c.level);
        const auto in = scratch.get().getChildFile ("in.wav"), out = scratch.get().getChildFile ("out.wav");
        ASSERT_TRUE (writeSoundFile (in, SF_FORMAT_WAV | SF_FORMAT_FLOAT, rate, input));

        juce::StringArray args { "--preset-key", c.preset, "--block", juce::String (c.blockSize) };
        for (const auto& [name, value] : c.settings)
            args.addArray ({ "--set", juce::String (name) + "=" + juce::String (value) });
        if (*c.bits != 0)
            args.addArray ({ "--bits", c.bits });
        args.addArray ({ in.getFullPathName(), out.getFullPathName() });
        const auto run = runRenderer (args, presets);
        ASSERT_TRUE (run.exitCode == 0 || run.exitCode == 4) << run.out;

        auto expected = processedWhole (optionsFor (c.blockSize, c.settings, c.preset), input, rate);
        if (*c.bits != 0)
        {
            // As the file holds it: integers of the depth, read back as libsndfile scales them.
            const auto bits = juce::String (c.bits).getIntValue();
            SampleQuantiser quantiser (bits, bits == 16);
            std::vector<int> samples;
            quantiser.quantise (expected, 0, expected.getNumSamples(), samples);
            for (int i = 0; i < expected.getNumSamples(); ++i)
                for (int ch = 0; ch < 2; ++ch)
                    expected.setSample (ch, i, (float) ((double) samples[(size_t) (i * 2 + ch)] / 2147483648.0));
            EXPECT_TRUE (run.out.contains ("; " + juce::String (quantiser.clippedSamples()) + " samples clipped;")) << run.out;
            EXPECT_EQ (quantiser.clippedSamples() > 0, c.level > 1.0f);
        }

        const auto result = readSoundFile (out);
        ASSERT_TRUE (result.ok);
        EXPECT_EQ (result.info.frames, input.getNumSamples());
        EXPECT_EQ (largestDifference (result.audio, expected), 0.0);
    }
}
} // namespace
} // namespace tolvar::testing
