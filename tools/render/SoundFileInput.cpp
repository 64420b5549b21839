/*
 * Opens a sound file through libsndfile, refuses files that cannot be rendered faithfully, and
 * hands out its samples as separate channels. The constructor opens and checks before sizing the
 * read buffer; read then pulls interleaved chunks of up to 65536 frames through readChunk and
 * splits them into the block's channels, with chunkPosition, chunkFrames and framesRead carrying
 * the state between calls.
 */
#include "SoundFileInput.h"

#include "InputChecks.h"
#include "RenderError.h"

namespace tolvar::render
{
namespace
{
constexpr sf_count_t framesPerChunk = 65536;

std::string hertz (double rate)
{
    // The magnitude limit keeps the cast to long long in range; 44100.0 prints as 44100 Hz,
    // 44100.5 as 44100.50 Hz.
    const auto whole = rate == std::floor (rate) && std::abs (rate) < 1.0e15;
    return (whole ? std::to_string ((long long) rate) : juce::String (rate, 2).toStdString()) + " Hz";
}

bool isUsableRate (double rate) { return rate >= lowestSampleRate && rate <= highestSampleRate; }

std::string rateProblem (const std::string& path, double rate)
{
    return path + " has a sample rate of " + hertz (rate) + "; the renderer takes 8000 Hz to 768000 Hz";
}
} // namespace

SoundFileInput::SoundFileInput (const juce::File& inputFile)
    : file (inputFile), path (inputFile.getFullPathName().toStdString())
{
    open();
    checkContents();
    // Sized only once the channel count is known to be 1 or 2, so at most 131072 floats.
    chunk.resize ((size_t) (framesPerChunk * info.channels));
}

void SoundFileInput::open()
{
    // Caught here so the message names the problem instead of leaving it to libsndfile's open
    // error.
    if (file.isDirectory())
        throw RenderError { "cannot read " + path + ": it is a directory" };
    if (! file.existsAsFile())
        throw RenderError { "input file not found: " + path };
    if (file.getSize() == 0)
        throw RenderError { "cannot read " + path + ": the file is empty" };

    std::string error;
    sound = openSoundFile (file, SFM_READ, info, error);
    if (sound != nullptr)
        return;

    // libsndfile refuses a rate that does not fit its int without saying so.
    if (const auto rate = declaredSampleRate (file); rate && ! isUsableRate (*rate))
        throw RenderError { rateProblem (path, *rate) };
    throw RenderError { "cannot read " + path + ": " + error };
}

void SoundFileInput::checkContents()
{
    if (info.channels < 1 || info.channels > 2)
        throw RenderError { path + " has " + std::to_string (info.channels) + " channels; only mono and stereo are supported" };
    if (! isUsableRate (info.samplerate))
        throw RenderError { rateProblem (path, declaredSampleRate (file).value_or (info.samplerate)) };

    if (const auto cut = findShortDataChunk (sound.get()))
        throw RenderError { path + " is cut off: its header declares " + std::to_string (cut->declaredBytes)
                            + " bytes of audio, the file holds " + std::to_string (cut->presentBytes) };
    if (info.frames == SF_COUNT_MAX || info.frames < 0)
        throw RenderError { path + " is cut off or damaged: its length cannot be found" };
    if ((info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_OGG && ! oggStreamIsComplete (file))
        throw RenderError { path + " is cut off or damaged: its Ogg stream ends without its last page" };
    // Checked last, so a damaged file reports its damage rather than emptiness.
    if (info.frames == 0)
        throw RenderError { path + " holds no audio (0 samples): there is nothing to render" };
}

bool SoundFileInput::readChunk()
{
    if (framesRead == info.frames)
        return false;

    // Never asks past the declared length: a 100000-frame file reads 65536 then 34464 frames,
    // after which framesRead equals info.frames and the next call returns false.
    const auto wanted = std::min (framesPerChunk, info.frames - framesRead);
    const auto got = sf_readf_float (sound.get(), chunk.data(), wanted);
    // Zero or fewer frames before the declared end means the file stopped early.
    if (got <= 0)
        throw RenderError { "cannot read the samples of " + path + ": the file ends early or is damaged (after "
                            + std::to_string (framesRead) + " of " + std::to_string (info.frames) + " frames)" };
    chunkFrames = got;
    chunkPosition = 0;
    framesRead += got;
    return true;
}

int SoundFileInput::read (juce::AudioBuffer<float>& block, int frames)
{
    const auto channels = info.channels;
    int filled = 0;
    // Refills only once the current chunk is used up; the loop stops short of frames only when the
    // file is exhausted, so a smaller return marks the end.
    while (filled < frames && (chunkPosition < chunkFrames || readChunk()))
    {
        const auto n = (int) std::min ((sf_count_t) (frames - filled), chunkFrames - chunkPosition);
        for (int ch = 0; ch < channels; ++ch)
        {
            auto* out = block.getWritePointer (ch, filled);
            // Stereo chunks alternate left and right, so channel ch of frame f sits at f * 2 + ch
            // and the inner loop steps by channels.
            const auto* in = chunk.data() + chunkPosition * channels + ch;
            for (int i = 0; i < n; ++i)
                out[i] = in[(size_t) i * (size_t) channels];
        }
        filled += n;
        chunkPosition += n;
    }
    return filled;
}
} // namespace tolvar::render
