/*
 * Runs one render job. It picks a source (a sound file or the demo buffer) and opens the output
 * before making the processor. It then streams blocks from the source through the processor into
 * the output, and fills the report from the output's and source's figures.
 */
#include "RenderJob.h"

#include "DemoSignal.h"
#include "OutputFile.h"
#include "ProcessorSetup.h"
#include "RenderError.h"
#include "SameFile.h"
#include "SoundFileInput.h"

namespace tolvar::render
{
namespace
{
std::unique_ptr<RenderSource> openSource (const RenderJob& job)
{
    if (job.input)
        return std::make_unique<SoundFileInput> (*job.input);
    return std::make_unique<BufferSource> (makeDemoSignal(), demoSampleRate);
}
} // namespace

RenderReport render (const RenderOptions& options, const RenderJob& job, const ProgressCallback& onProgress)
{
    // Checked first, so an output that names its own input is refused before either file is
    // opened.
    if (job.input && isSameFile (*job.input, job.output))
        throw RenderError { "the output " + job.output.getFullPathName().toStdString() + " is the input file; nothing is overwritten",
                            exitCode::usage };

    const auto source = openSource (job);
    const auto channels = source->getNumChannels();
    OutputFile output (job.output, options.bits, source->getSampleRate(), channels);

    auto processor = makeProcessor (options, channels, Warnings::quiet);
    processor->prepareToPlay (source->getSampleRate(), options.blockSize);
    const auto sink = [&output] (const juce::AudioBuffer<float>& block, int start, int count) { output.append (block, start, count); };

    RenderReport report;
    report.cpuSeconds = streamInBlocks (*processor, *source, sink, options.blockSize, onProgress);
    // Read before releaseResources, and only when match is on; otherwise the report's optional
    // stays empty.
    if (processor->settings.match.load())
        report.matchGainDb = processor->meters.matchGainDb.load();
    processor->releaseResources();
    // Peaks and the clip count are read only after finish.
    output.finish();

    report.format = output.getFormat();
    report.seconds = (double) source->getLengthInFrames() / source->getSampleRate();
    report.peaks = output.peaks();
    report.clippedSamples = output.clippedSamples();
    return report;
}

std::string decibelText (float gain)
{
    if (gain <= 0.0f)
        return "-inf dBFS";
    // Only positive gains reach this line. For example, 0.5 gives about -6.02 dBFS and 2.0 gives
    // +6.02 dBFS.
    const auto db = juce::Decibels::gainToDecibels (gain, -200.0f);
    return (db > 0.0f ? "+" : "") + juce::String (db, 2).toStdString() + " dBFS";
}
} // namespace tolvar::render
