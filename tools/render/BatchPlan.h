#pragma once

#include "OutputFormat.h"

#include <string>
#include <vector>

namespace tolvar::render
{
struct PlannedJob
{
    std::string argument; // the input as the command line names it
    juce::File input;
    juce::File output;
    std::string problem; // set when the job must not run
};

// Where each input of a batch goes: DIR/<input's name>.<the --format extension, else the
// input's>. A job whose output would replace one of the inputs, or the output of an earlier
// job, or that has no format to write, gets a problem instead: a batch never overwrites an input
// or its own results. A problem names other inputs as the command line does.
std::vector<PlannedJob> planBatch (const std::vector<std::string>& inputPaths, const juce::File& outDir,
                                   const std::string& format, std::optional<SampleFormat> bits);

// How the summary calls each input: its file name, or the path the command line gives where two
// inputs share a file name.
std::vector<std::string> inputDisplayNames (const std::vector<PlannedJob>& jobs);
} // namespace tolvar::render
