#pragma once

#include "OutputFormat.h"
#include "SampleQuantiser.h"
#include "SoundFileHandle.h"
#include "TemporaryOutput.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>
#include <vector>

namespace tolvar::render
{
// An output sound file, written a piece at a time as the render goes. It grows as a temporary
// file beside the target and is renamed into place only by finish, so a failed or interrupted
// run never leaves a partial file. Opening checks that the target can be written, in a format
// its extension names and that holds the samples, before any processing starts.
class OutputFile
{
public:
    OutputFile (const juce::File& target, std::optional<SampleFormat> bits, double sampleRate, int numChannels);

    const OutputFormat& getFormat() const noexcept { return format; }

    // Appends the frames [start, start + count) of every channel. Integer formats are quantised
    // (16 bits with dither) and clipped at full scale; float samples are written as they are.
    // Throws RenderError.
    void append (const juce::AudioBuffer<float>& audio, int start, int count);

    // Completes the file and moves it into place. Throws RenderError.
    void finish();

    // What was written so far: samples clipped (integer formats) and each channel's peak
    // magnitude before quantising.
    juce::int64 clippedSamples() const noexcept { return quantiser ? quantiser->clippedSamples() : 0; }
    const std::vector<float>& peaks() const noexcept { return channelPeaks; }

private:
    void checkWritten (sf_count_t written, int count) const;

    juce::File target;
    OutputFormat format;
    TemporaryOutput temporary;
    SoundFileHandle sound;
    std::optional<SampleQuantiser> quantiser;
    std::vector<int> integerSamples;
    std::vector<float> floatSamples;
    std::vector<float> channelPeaks;
};
} // namespace tolvar::render
