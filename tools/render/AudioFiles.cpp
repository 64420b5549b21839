/*
 * Reads input audio through libsndfile into a JUCE buffer and writes rendered audio through
 * OutputFile. readInput checks the path and the file's channel count, length and rate before
 * allocating. It then reads interleaved chunks and spreads them into the buffer's channels.
 * OutputFile's constructor checks the target and the format and opens a temporary file. write
 * converts and writes all frames, closes the handle and commits the replacement, so each
 * OutputFile writes once.
 */
#include "AudioFiles.h"

#include "RenderError.h"
#include "SampleQuantiser.h"

#include <vector>

namespace tolvar::render
{
namespace
{
std::string pathOf (const juce::File& file) { return file.getFullPathName().toStdString(); }

constexpr sf_count_t framesPerChunk = 65536;
} // namespace

Audio readInput (const juce::File& file)
{
    if (file.isDirectory())
        throw RenderError { "cannot read " + pathOf (file) + ": it is a directory" };
    if (! file.existsAsFile())
        throw RenderError { "input file not found: " + pathOf (file) };

    SF_INFO info {};
    const auto sound = openSoundFile (file, SFM_READ, info);
    // With a null handle, sf_strerror reports the error of the failed open.
    if (sound == nullptr)
        throw RenderError { "cannot read " + pathOf (file) + ": " + sf_strerror (nullptr) };
    if (info.channels < 1 || info.channels > 2)
        throw RenderError { pathOf (file) + " has " + std::to_string (info.channels) + " channels; only mono and stereo are supported" };
    // JUCE buffers take an int length, so longer files are refused before anything is allocated.
    if (info.frames > std::numeric_limits<int>::max() || info.frames < 0)
        throw RenderError { pathOf (file) + " is too long" };
    if (info.samplerate <= 0)
        throw RenderError { pathOf (file) + " has no valid sample rate" };

    Audio audio;
    audio.sampleRate = info.samplerate;
    audio.buffer.setSize (info.channels, (int) info.frames);

    // One chunk of interleaved frames is reused for every read: 131072 floats for stereo.
    std::vector<float> interleaved ((size_t) (framesPerChunk * info.channels));
    for (sf_count_t start = 0; start < info.frames;)
    {
        const auto wanted = std::min (framesPerChunk, info.frames - start);
        const auto got = sf_readf_float (sound.get(), interleaved.data(), wanted);
        // Short reads are accepted and the loop continues; only a read of nothing before all
        // frames arrive counts as damage.
        if (got <= 0)
            throw RenderError { "cannot read the samples of " + pathOf (file) + ": the file ends early or is damaged" };
        for (int ch = 0; ch < info.channels; ++ch)
            for (sf_count_t i = 0; i < got; ++i)
                audio.buffer.setSample (ch, (int) (start + i), interleaved[(size_t) (i * info.channels + ch)]);
        start += got;
    }
    return audio;
}

namespace
{
// Used in the member initialisers so that the target is checked before its format is chosen or a
// temporary file is made beside it.
const juce::File& checkedTarget (const juce::File& target)
{
    if (target.isDirectory())
        throw RenderError { "cannot write " + pathOf (target) + ": it is a directory" };
    if (! target.getParentDirectory().isDirectory())
        throw RenderError { "cannot write " + pathOf (target) + ": the folder does not exist" };
    return target;
}
} // namespace

OutputFile::OutputFile (const juce::File& targetFile, std::optional<SampleFormat> bits, double sampleRate, int numChannels)
    : target (checkedTarget (targetFile)), format (outputFormatFor (target, bits)), replacement (target)
{
    SF_INFO info {};
    // libsndfile takes whole hertz, so a rate of 44100.4 is written as 44100.
    info.samplerate = juce::roundToInt (sampleRate);
    info.channels = numChannels;
    info.format = format.sndfileFormat();
    if (! sf_format_check (&info))
        throw RenderError { "cannot write " + pathOf (target) + ": " + format.name() + " cannot hold "
                            + std::to_string (numChannels) + " channels at " + std::to_string (info.samplerate) + " Hz", 2 };

    // Writing goes to the temporary file; the target is untouched until commit.
    sound = openSoundFile (replacement.getTemporaryFile(), SFM_WRITE, info);
    if (sound == nullptr)
        throw RenderError { "cannot write " + pathOf (target) + ": " + sf_strerror (nullptr) };
}

juce::int64 OutputFile::write (const juce::AudioBuffer<float>& audio)
{
    const auto channels = audio.getNumChannels();
    const auto frames = (sf_count_t) audio.getNumSamples();
    sf_count_t written = 0;
    juce::int64 clipped = 0;

    if (const auto bits = format.integerBits(); bits > 0)
    {
        SampleQuantiser quantiser (bits, bits == 16);
        std::vector<int> samples;
        quantiser.quantise (audio, samples);
        written = sf_writef_int (sound.get(), samples.data(), frames);
        clipped = quantiser.clippedSamples();
    }
    else
    {
        std::vector<float> samples ((size_t) frames * (size_t) channels);
        for (int ch = 0; ch < channels; ++ch)
            for (sf_count_t i = 0; i < frames; ++i)
                samples[(size_t) (i * channels + ch)] = audio.getSample (ch, (int) i);
        written = sf_writef_float (sound.get(), samples.data(), frames);
    }

    // Closing before the check makes buffered data count, and release hands the handle to sf_close
    // so it is not closed again.
    const auto closed = sf_close (sound.release());
    if (written != frames || closed != 0)
        throw RenderError { "cannot write " + pathOf (target) + ": write failed (disk full?)" };

    // Only a complete, closed file is moved over the target; any earlier throw leaves the target
    // as it was.
    if (! replacement.commit())
        throw RenderError { "cannot replace " + pathOf (target) };
    return clipped;
}
} // namespace tolvar::render
