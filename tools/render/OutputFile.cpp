/*
 * Writes rendered audio through libsndfile into a temporary file and moves it onto the target in
 * finish. The target and format are checked before the temporary file is made. append records
 * peaks, converts the samples and writes them, and any failure throws RenderError.
 */
#include "OutputFile.h"

#include "RenderError.h"

namespace tolvar::render
{
namespace
{
std::string pathOf (const juce::File& file) { return file.getFullPathName().toStdString(); }

const juce::File& checkedTarget (const juce::File& target)
{
    if (target.isDirectory())
        throw RenderError { "cannot write " + pathOf (target) + ": it is a directory" };
    if (! target.getParentDirectory().isDirectory())
        throw RenderError { "cannot write " + pathOf (target) + ": the folder does not exist" };
    return target;
}
} // namespace

// Members are built in declaration order, so an unwritable target or an unknown extension throws
// before the temporary file is created.
OutputFile::OutputFile (const juce::File& targetFile, std::optional<SampleFormat> bits, double sampleRate, int numChannels)
    : target (checkedTarget (targetFile)), format (outputFormatFor (target, bits)), temporary (target),
      channelPeaks ((size_t) numChannels, 0.0f)
{
    SF_INFO info {};
    info.samplerate = juce::roundToInt (sampleRate);
    info.channels = numChannels;
    info.format = format.sndfileFormat();
    if (! sf_format_check (&info))
        throw RenderError { "cannot write " + pathOf (target) + ": " + format.name() + " cannot hold " + std::to_string (numChannels)
                                + " channels at " + std::to_string (info.samplerate) + " Hz",
                            exitCode::usage };

    std::string error;
    sound = openSoundFile (temporary.descriptor(), SFM_WRITE, info, error);
    if (sound == nullptr)
        throw RenderError { "cannot write " + pathOf (target) + ": " + error };

    // Dither is requested only at 16 bits; float formats get no quantiser at all.
    if (const auto integerBits = format.integerBits(); integerBits > 0)
        quantiser.emplace (integerBits, integerBits == 16);
}

void OutputFile::append (const juce::AudioBuffer<float>& audio, int start, int count)
{
    const auto channels = audio.getNumChannels();
    // Peaks are taken from the float input, before any quantising or clipping.
    for (int ch = 0; ch < channels; ++ch)
        channelPeaks[(size_t) ch] = std::max (channelPeaks[(size_t) ch], audio.getMagnitude (ch, start, count));

    if (quantiser)
    {
        quantiser->quantise (audio, start, count, integerSamples);
        checkWritten (sf_writef_int (sound.get(), integerSamples.data(), count), count);
        return;
    }

    floatSamples.resize ((size_t) count * (size_t) channels);
    // Samples are interleaved frame by frame: with two channels, frame 3 of channel 1 lands at
    // index 7.
    for (int ch = 0; ch < channels; ++ch)
    {
        const auto* in = audio.getReadPointer (ch, start);
        for (int i = 0; i < count; ++i)
            floatSamples[(size_t) i * (size_t) channels + (size_t) ch] = in[i];
    }
    checkWritten (sf_writef_float (sound.get(), floatSamples.data(), count), count);
}

void OutputFile::checkWritten (sf_count_t written, int count) const
{
    if (written != count)
        throw RenderError { "cannot write " + pathOf (target) + ": " + sf_strerror (sound.get()) };
}

void OutputFile::finish()
{
    // The handle is released before closing so that it is not closed a second time. The commit
    // happens only after a successful close.
    if (sf_close (sound.release()) != 0)
        throw RenderError { "cannot write " + pathOf (target) + ": the file could not be completed (disk full?)" };
    temporary.commit();
}
} // namespace tolvar::render
