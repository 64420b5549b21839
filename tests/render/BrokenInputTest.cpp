// Input files that libsndfile reads in part, or not at all, or with a header that cannot be true:
// each is refused with a message that names the file and the reason, exit code 1, and no output
// file (nor a temporary one) left behind.

#include "RendererProcess.h"
#include "SoundFiles.h"

#include <gtest/gtest.h>

namespace tolvar::testing
{
namespace
{
class BrokenInput : public ::testing::Test
{
protected:
    // The presets root is there from the start, so that what a run leaves shows.
    void SetUp() override { ASSERT_TRUE (file ("presets").createDirectory()); }

    juce::File file (const juce::String& name) const { return dir.getChildFile (name); }

    // A second of a known stereo signal in the format.
    juce::File whole (const juce::String& name, int format, double rate = 44100.0) const
    {
        const auto f = file (name);
        EXPECT_TRUE (writeSoundFile (f, format, rate, knownSignal (2, (int) rate, rate)));
        return f;
    }

    juce::File empty (const juce::String& name, int format) const
    {
        const auto f = file (name);
        EXPECT_TRUE (writeSoundFile (f, format, 44100.0, juce::AudioBuffer<float> (2, 0)));
        return f;
    }

    // The first bytes of a whole file, as a copy cut off there.
    juce::File cut (const juce::File& source, const juce::String& name, size_t bytes) const
    {
        juce::MemoryBlock data;
        EXPECT_TRUE (source.loadFileAsData (data));
        const auto f = file (name);
        EXPECT_TRUE (f.replaceWithData (data.getData(), std::min (bytes, data.getSize())));
        return f;
    }

    juce::File cutInHalf (const juce::File& source, const juce::String& name) const
    {
        return cut (source, name, (size_t) source.getSize() / 2);
    }

    // Cut just before the start of the last Ogg page: every page left is whole.
    juce::File cutBeforeLastOggPage (const juce::File& source, const juce::String& name) const
    {
        juce::MemoryBlock data;
        EXPECT_TRUE (source.loadFileAsData (data));
        const auto text = std::string (static_cast<const char*> (data.getData()), data.getSize());
        return cut (source, name, text.rfind ("OggS"));
    }

    // A 16-bit WAV whose header claims another sample rate (and the matching byte rate).
    juce::File wavAtRate (const juce::String& name, juce::uint32 rate) const
    {
        const auto f = whole (name, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        juce::MemoryBlock data;
        EXPECT_TRUE (f.loadFileAsData (data));
        auto* bytes = static_cast<unsigned char*> (data.getData());
        EXPECT_EQ (std::memcmp (bytes + 12, "fmt ", 4), 0);
        const auto put = [] (juce::uint32 value, unsigned char* at) {
            for (int i = 0; i < 4; ++i)
                at[i] = (unsigned char) (value >> (8 * i));
        };
        put (rate, bytes + 24);
        put (rate * 4u, bytes + 28);
        EXPECT_TRUE (f.replaceWithData (data.getData(), data.getSize()));
        return f;
    }

    ScratchFolder scratch { "tolvar-render-broken" };
    const juce::File& dir = scratch.get();
};

TEST_F (BrokenInput, IsRefusedByNameWithNothingLeft)
{
    constexpr int wav16 = SF_FORMAT_WAV | SF_FORMAT_PCM_16, wav24 = SF_FORMAT_WAV | SF_FORMAT_PCM_24, wavFloat = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    constexpr int aiff16 = SF_FORMAT_AIFF | SF_FORMAT_PCM_16, aifcFloat = SF_FORMAT_AIFF | SF_FORMAT_FLOAT;
    constexpr int flac = SF_FORMAT_FLAC | SF_FORMAT_PCM_16, ogg = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    const auto longOgg = [this] {
        const auto f = file ("long.ogg");
        EXPECT_TRUE (writeSoundFile (f, ogg, 44100.0, knownSignal (2, 441000, 44100.0)));
        return f;
    }();

    struct Case
    {
        juce::File input;
        const char* message; // after the input's full path
    };
    const Case cases[] {
        { empty ("silent.wav", wav16), " holds no audio (0 samples): there is nothing to render" },
        { empty ("silent.aiff", aiff16), " holds no audio (0 samples)" },
        { empty ("silent.ogg", ogg), " holds no audio (0 samples)" },
        { cutInHalf (whole ("a.wav", wav16), "cut16.wav"), " is cut off: its header declares 176400 bytes of audio, the file holds 88" },
        { cutInHalf (whole ("b.wav", wav24), "cut24.wav"), " is cut off: its header declares 264600 bytes of audio" },
        { cutInHalf (whole ("c.wav", wavFloat), "cutfloat.wav"), " is cut off: its header declares 352800 bytes of audio" },
        { cutInHalf (whole ("d.wav", SF_FORMAT_WAVEX | SF_FORMAT_PCM_24), "cutextensible.wav"), " is cut off: its header declares" },
        { cut (whole ("e.wav", wav16), "headeronly.wav", 44), " is cut off: its header declares 176400 bytes of audio, the file holds 0" },
        { cutInHalf (whole ("a.aiff", aiff16), "cut.aiff"), " is cut off: its header declares" },
        { cutInHalf (whole ("b.aifc", aifcFloat), "cut.aifc"), " is cut off: its header declares" },
        { cutInHalf (whole ("a.flac", flac), "cut.flac"), ": the file ends early or is damaged (after " },
        { cutInHalf (longOgg, "cut.ogg"), " is cut off or damaged: its length cannot be found" },
        { cutBeforeLastOggPage (longOgg, "cutatpage.ogg"), " is cut off or damaged: its Ogg stream ends without its last page" },
        { wavAtRate ("1hz.wav", 1), " has a sample rate of 1 Hz; the renderer takes 8000 Hz to 768000 Hz" },
        { wavAtRate ("7999hz.wav", 7999), " has a sample rate of 7999 Hz;" },
        { wavAtRate ("768001hz.wav", 768001), " has a sample rate of 768001 Hz;" },
        { wavAtRate ("4ghz.wav", 4000000000u), " has a sample rate of 4000000000 Hz;" },
        { wavAtRate ("0hz.wav", 0), " has a sample rate of 0 Hz;" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.input.getFileName());
        for (const auto* output : { "out.wav", "out.flac" })
        {
            const auto before = filesIn (dir);
            const auto run = runRenderer ({ c.input.getFullPathName(), file (output).getFullPathName() }, file ("presets"));
            EXPECT_EQ (run.exitCode, 1) << run.out;
            EXPECT_TRUE (run.out.contains (c.input.getFullPathName() + c.message)) << run.out;
            EXPECT_EQ (filesIn (dir), before) << "a refused input left a file behind";
        }
    }
}

// The edges of the rate range, and the intact originals of the files cut above, all render.
TEST_F (BrokenInput, WholeFilesAndTheEdgesOfTheRateRangeRender)
{
    const juce::File inputs[] {
        wavAtRate ("8khz.wav", 8000),
        wavAtRate ("768khz.wav", 768000),
        whole ("a.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16),
        whole ("a.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS),
        whole ("a.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_24),
    };
    for (const auto& input : inputs)
    {
        SCOPED_TRACE (input.getFileName());
        const auto out = file ("out.wav");
        const auto run = runRenderer ({ "--param", "globalMix=0", input.getFullPathName(), out.getFullPathName() }, file ("presets"));
        EXPECT_EQ (run.exitCode, 0) << run.out;
        const auto result = readSoundFile (out);
        EXPECT_TRUE (result.ok);
        EXPECT_EQ (result.info.frames, readSoundFile (input).info.frames);
    }
}
} // namespace
} // namespace tolvar::testing
