#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <string>

namespace tolvar::render
{
struct Audio
{
    juce::AudioBuffer<float> buffer;
    double sampleRate = 0.0;
};

// Reads a mono or stereo WAV file; throws RenderError naming the problem.
Audio readInput (const std::string& path);

// The output goes to a temporary file beside the target, renamed into place only when complete,
// so a failed run never leaves a partial file behind. Opening it checks that the target can be
// written before any processing starts.
class OutputFile
{
public:
    OutputFile (const std::string& path, double sampleRate, int numChannels);
    void write (const juce::AudioBuffer<float>& audio);

private:
    juce::File target;
    juce::TemporaryFile temp;
    std::unique_ptr<juce::AudioFormatWriter> writer;
};
} // namespace tolvar::render
