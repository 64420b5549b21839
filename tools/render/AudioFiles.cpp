#include "AudioFiles.h"

#include "RenderError.h"

#include <cstdio>

namespace tolvar::render
{
Audio readInput (const std::string& path)
{
    const juce::File file = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (path));
    if (! file.existsAsFile())
        throw RenderError { "input file not found: " + path };

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));
    if (reader == nullptr)
        throw RenderError { "cannot read " + path + ": not a readable WAV file" };
    if (reader->numChannels < 1 || reader->numChannels > 2)
        throw RenderError { path + " has " + std::to_string (reader->numChannels) + " channels; only mono and stereo are supported" };
    if (reader->lengthInSamples > std::numeric_limits<int>::max())
        throw RenderError { path + " is too long" };

    Audio audio;
    audio.sampleRate = reader->sampleRate;
    audio.buffer.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);
    if (! reader->read (&audio.buffer, 0, (int) reader->lengthInSamples, 0, true, true))
        throw RenderError { "cannot read the samples of " + path };
    return audio;
}

OutputFile::OutputFile (const std::string& path, double sampleRate, int numChannels)
    : target (juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (path))),
      temp (target, juce::TemporaryFile::useHiddenFile)
{
    if (target.isDirectory())
        throw RenderError { "cannot write " + path + ": it is a directory" };

    auto stream = temp.getFile().createOutputStream();
    if (stream == nullptr || stream->failedToOpen())
        throw RenderError { "cannot write " + path + ": the folder does not exist or is not writable" };

    juce::WavAudioFormat wav;
    writer.reset (wav.createWriterFor (stream.get(), sampleRate, (unsigned int) numChannels, 32, {}, 0));
    if (writer == nullptr)
        throw RenderError { "cannot write " + path + ": no 32-bit float WAV writer for this format" };
    stream.release(); // the writer owns it now
}

void OutputFile::write (const juce::AudioBuffer<float>& audio)
{
    if (! writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples()) || ! writer->flush())
        throw RenderError { "cannot write " + target.getFullPathName().toStdString() + ": write failed (disk full?)" };
    writer.reset();

    // One rename replaces an existing file in a single step (JUCE's own overwrite deletes first).
    if (std::rename (temp.getFile().getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) != 0)
        throw RenderError { "cannot replace " + target.getFullPathName().toStdString() };
}
} // namespace tolvar::render
