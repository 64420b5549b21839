#include "RenderJob.h"

#include "AudioFiles.h"
#include "BlockProcessing.h"
#include "DemoSignal.h"
#include "ProcessorSetup.h"
#include "RenderError.h"
#include "SameFile.h"

namespace tolvar::render
{
RenderReport render (const RenderOptions& options, const RenderJob& job, Progress& progress)
{
    if (job.input && isSameFile (*job.input, job.output))
        throw RenderError { "the output " + job.output.getFullPathName().toStdString() + " is the input file; nothing is overwritten", 2 };

    auto audio = job.input ? readInput (*job.input) : Audio { makeDemoSignal(), demoSampleRate };
    const auto channels = audio.buffer.getNumChannels();

    OutputFile output (job.output, options.bits, audio.sampleRate, channels);
    RenderReport report;
    report.format = output.getFormat();

    auto processor = makeProcessor (options, channels, Warnings::quiet);
    processor->prepareToPlay (audio.sampleRate, options.blockSize);
    report.cpuSeconds = processInBlocks (*processor, audio.buffer, options.blockSize,
                                         [&] (double fraction) { progress.update (fraction); });
    if (processor->settings.match.load())
        report.matchGainDb = processor->meters.matchGainDb.load();
    processor->releaseResources();

    report.clippedSamples = output.write (audio.buffer);
    report.seconds = audio.buffer.getNumSamples() / audio.sampleRate;
    for (int ch = 0; ch < channels; ++ch)
        report.peaks.push_back (audio.buffer.getMagnitude (ch, 0, audio.buffer.getNumSamples()));
    return report;
}

std::string decibelText (float gain)
{
    const auto db = gain > 0.0f ? juce::String (juce::Decibels::gainToDecibels (gain, -200.0f), 2) : juce::String ("-inf");
    return db.toStdString() + " dBFS";
}
} // namespace tolvar::render
