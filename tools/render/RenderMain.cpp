// tolvar-render: renders a WAV file (or the built-in demo) through the plug-in's processor.

#include "AudioFiles.h"
#include "DemoSignal.h"
#include "ProcessorSetup.h"
#include "RenderError.h"
#include "RenderOptions.h"
#include "SessionActions.h"

#include <juce_events/juce_events.h>

#include <chrono>
#include <iostream>
#include <unistd.h>

namespace tolvar::render
{
namespace
{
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
