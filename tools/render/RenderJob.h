#pragma once

#include "BlockProcessing.h"
#include "OutputFormat.h"
#include "RenderOptions.h"

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

namespace tolvar::render
{
// One file to render: an input file (or the built-in demo) and where the result goes.
struct RenderJob
{
    std::optional<juce::File> input; // empty: the demo signal
    juce::File output;
};

// What a finished render reports.
struct RenderReport
{
    OutputFormat format;
    double seconds = 0.0;           // length of the audio
    double cpuSeconds = 0.0;        // time spent in the processor
    std::vector<float> peaks;       // per channel, linear
    juce::int64 clippedSamples = 0; // integer formats only
    std::optional<float> matchGainDb; // the level match's gain at the end, when MATCH is on

    double realTimeFactor() const { return seconds / std::max (cpuSeconds, 1.0e-9); }
};

// Opens the input (refusing what would not render honestly) and the output (so a file that
// cannot be written fails before any work), then streams the input through a processor with the
// command line's settings into the output, a block at a time. Throws RenderError; a failed
// render leaves no output file.
RenderReport render (const RenderOptions& options, const RenderJob& job, const ProgressCallback& onProgress);

// "-1.23 dBFS", or "-inf dBFS" for silence.
std::string decibelText (float gain);
} // namespace tolvar::render
