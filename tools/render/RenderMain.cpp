// tolvar-render: renders a WAV file (or the built-in demo) through the plug-in's processor.

#include "DemoSignal.h"
#include "ProcessorSetup.h"
#include "RenderOptions.h"

#include "state/PresetFile.h"
#include "state/PresetSaveResult.h"
#include "state/StateBlob.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_events/juce_events.h>

#include <chrono>
#include <iostream>
#include <unistd.h>

namespace tolvar::render
{
namespace
{
struct RenderError
{
    std::string message;
    int exitCode = 1;
};

struct Audio
{
    juce::AudioBuffer<float> buffer;
    double sampleRate = 0.0;
};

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

// The output goes to a temporary file beside the target, renamed into place only when complete,
// so a failed run never leaves a partial file behind.
class OutputFile
{
public:
    OutputFile (const std::string& path, double sampleRate, int numChannels)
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

    void write (const juce::AudioBuffer<float>& audio)
    {
        if (! writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples()) || ! writer->flush())
            throw RenderError { "cannot write " + target.getFullPathName().toStdString() + ": write failed (disk full?)" };
        writer.reset();
        if (! temp.overwriteTargetFileWithTemporary())
            throw RenderError { "cannot replace " + target.getFullPathName().toStdString() };
    }

private:
    juce::File target;
    juce::TemporaryFile temp;
    std::unique_ptr<juce::AudioFormatWriter> writer;
};

// Loads a preset of the library by key, as the editor's preset list does.
void loadPresetKey (TolvarAudioProcessor& processor, const std::string& key)
{
    const auto file = processor.library.resolveKey (juce::String (key));
    if (! file.existsAsFile())
        throw RenderError { "no preset with key '" + key + "' below " + processor.library.presetsRoot().getFullPathName().toStdString(), 2 };
    if (! processor.library.loadPresetFile (file))
        throw RenderError { "preset '" + key + "' could not be read", 2 };
}

void printPresetKeys (const TolvarAudioProcessor& processor)
{
    auto keys = processor.library.scanPresetKeys();
    struct Natural
    {
        static int compareElements (const juce::String& a, const juce::String& b) { return a.compareNatural (b, false); }
    } order;
    keys.strings.sort (order, true);
    for (const auto& key : keys)
        std::cout << key << "\n";
}

// Saves the current settings as a user preset and prints its key; a failure is reported with
// the same title and message the editor shows.
void savePreset (TolvarAudioProcessor& processor, const std::string& name)
{
    const auto save = processor.library.saveUserPreset (juce::String::fromUTF8 (name.c_str()));
    if (! save.result.ok())
        throw RenderError { (failureTitle (save.result.code) + ": " + failureMessage (save.result.code)).toStdString(), 3 };
    std::cout << save.key << "\n";
}

// Restores a host state blob. Data the plug-in cannot use changes nothing: that is a warning
// naming the file, and the render goes on.
void restoreStateFile (TolvarAudioProcessor& processor, const std::string& path)
{
    const juce::File file (juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (path.c_str())));
    juce::MemoryBlock blob;
    if (! file.existsAsFile() || ! file.loadFileAsData (blob))
    {
        std::cerr << "warning: state file '" << path << "' could not be read; ignored\n";
        return;
    }
    if (! readStateBlob (blob.getData(), blob.getSize()))
    {
        std::cerr << "warning: state file '" << path << "' holds no usable plug-in state; ignored\n";
        return;
    }
    processor.setStateInformation (blob.getData(), (int) blob.getSize());
}

void applyPresetPath (TolvarAudioProcessor& processor, const std::string& path)
{
    const juce::File file (juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (path.c_str())));
    if (! applyPresetFile (file, processor.library.presetsRoot(), processor.parameters))
        std::cerr << "warning: preset file '" << path << "' could not be used; ignored\n";
}

void writeStateFile (TolvarAudioProcessor& processor, const std::string& path)
{
    juce::MemoryBlock blob;
    processor.getStateInformation (blob);
    const juce::File file (juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (path.c_str())));
    if (! file.replaceWithData (blob.getData(), blob.getSize()))
        throw RenderError { "could not write state file '" + path + "'" };
}

void configure (TolvarAudioProcessor& processor, const RenderOptions& options, int numChannels)
{
    const auto layout = numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout buses;
    buses.inputBuses.add (layout);
    buses.outputBuses.add (layout);
    if (! processor.setBusesLayout (buses))
        throw RenderError { "the processor refused a " + std::to_string (numChannels) + "-channel layout" };

    if (! options.stateInPath.empty())
        restoreStateFile (processor, options.stateInPath);

    if (! options.presetPath.empty())
        applyPresetPath (processor, options.presetPath);

    if (! options.presetKey.empty())
        loadPresetKey (processor, options.presetKey);

    for (const auto& [id, value] : options.params)
        if (auto error = applyParameter (processor, id, value); ! error.empty())
            throw RenderError { error, 2 };

    for (const auto& [name, value] : options.settings)
        if (auto error = applySetting (processor, name, value); ! error.empty())
            throw RenderError { error, 2 };
}

// Processes the buffer in place in host-sized blocks, the last one shorter. Returns the CPU
// seconds spent in the processor.
double process (TolvarAudioProcessor& processor, juce::AudioBuffer<float>& audio, int blockSize)
{
    const bool showProgress = isatty (STDERR_FILENO) != 0;
    const auto total = audio.getNumSamples();
    juce::MidiBuffer midi;
    double seconds = 0.0;
    int lastPercent = -1;

    for (int start = 0; start < total; start += blockSize)
    {
        const auto length = std::min (blockSize, total - start);
        juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), audio.getNumChannels(), start, length);

        const auto t0 = std::chrono::steady_clock::now();
        processor.processBlock (block, midi);
        seconds += std::chrono::duration<double> (std::chrono::steady_clock::now() - t0).count();

        const auto percent = (int) (100.0 * (start + length) / total);
        if (showProgress && percent != lastPercent)
        {
            std::cerr << "\rrendering " << percent << "%" << std::flush;
            lastPercent = percent;
        }
    }
    if (showProgress)
        std::cerr << "\r";
    return seconds;
}

std::string peakSummary (const juce::AudioBuffer<float>& audio)
{
    static const char* names[] { "L", "R" };
    std::string text;
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
    {
        const auto peak = audio.getMagnitude (ch, 0, audio.getNumSamples());
        const auto db = peak > 0.0f ? juce::String (juce::Decibels::gainToDecibels (peak, -200.0f), 2) : juce::String ("-inf");
        text += (ch > 0 ? ", " : "") + std::string (audio.getNumChannels() == 1 ? "mono" : names[ch]) + " " + db.toStdString() + " dBFS";
    }
    return text;
}

int runPresetsOnly (const RenderOptions& options)
{
    TolvarAudioProcessor processor;
    if (options.listPresets)
    {
        printPresetKeys (processor);
        return 0;
    }
    configure (processor, options, 2);
    savePreset (processor, options.savePresetName);
    return 0;
}

int run (const RenderOptions& options)
{
    if (options.listPresets || ! options.renders())
        return runPresetsOnly (options);

    auto audio = options.demo ? Audio { makeDemoSignal(), demoSampleRate } : readInput (options.inputPath);
    OutputFile output (options.outputPath, audio.sampleRate, audio.buffer.getNumChannels());

    TolvarAudioProcessor processor;
    configure (processor, options, audio.buffer.getNumChannels());
    if (! options.savePresetName.empty())
        savePreset (processor, options.savePresetName);
    processor.prepareToPlay (audio.sampleRate, options.blockSize);
    const auto cpuSeconds = process (processor, audio.buffer, options.blockSize);
    processor.releaseResources();

    output.write (audio.buffer);
    if (! options.stateOutPath.empty())
        writeStateFile (processor, options.stateOutPath);

    const auto duration = audio.buffer.getNumSamples() / audio.sampleRate;
    std::cerr << "rendered " << juce::String (duration, 2) << " s to " << options.outputPath
              << "; peak " << peakSummary (audio.buffer)
              << "; " << juce::String (duration / std::max (cpuSeconds, 1.0e-9), 1) << "x real time\n";
    return 0;
}
} // namespace
} // namespace tolvar::render

int main (int argc, char* argv[])
{
    using namespace tolvar::render;
    juce::ScopedJuceInitialiser_GUI juce;

    const auto parsed = parseArguments (std::vector<std::string> (argv + 1, argv + argc));
    if (parsed.helpRequested)
    {
        std::cout << usageText();
        return 0;
    }
    if (! parsed.options)
    {
        std::cerr << "tolvar-render: " << parsed.error << "\n" << usageText();
        return 2;
    }

    try
    {
        return run (*parsed.options);
    }
    catch (const RenderError& e)
    {
        std::cerr << "tolvar-render: " << e.message << "\n";
        return e.exitCode;
    }
}
