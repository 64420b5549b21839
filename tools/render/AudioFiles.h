#pragma once

#include "OutputFormat.h"
#include "SoundFileHandle.h"
#include "state/AtomicFile.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <string>

namespace tolvar::render
{
struct Audio
{
    juce::AudioBuffer<float> buffer;
    double sampleRate = 0.0;
};

// Reads a mono or stereo file in any format libsndfile reads (WAV, AIFF, FLAC, Ogg Vorbis and
// more), as float samples with full scale at 1.0. Throws RenderError naming the problem.
Audio readInput (const juce::File& file);

// The output goes to a temporary file beside the target, renamed into place only when complete,
// so a failed run never leaves a partial file behind. Opening it checks that the target can be
// written, in a format its extension names and that holds the samples, before any processing
// starts.
class OutputFile
{
public:
    OutputFile (const juce::File& target, std::optional<SampleFormat> bits, double sampleRate, int numChannels);

    const OutputFormat& getFormat() const noexcept { return format; }

    // Writes the samples and moves the file into place. Returns how many samples were clipped
    // (integer formats; float samples are written as they are).
    juce::int64 write (const juce::AudioBuffer<float>& audio);

private:
    juce::File target;
    OutputFormat format;
    AtomicReplacement replacement;
    SoundFileHandle sound;
};
} // namespace tolvar::render
