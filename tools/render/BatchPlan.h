#pragma once

#include "OutputFormat.h"

#include <string>
#include <vector>

namespace tolvar::render
{
struct PlannedJob
{
    juce::File input;
    juce::File output;
    std::string problem; // set when the job must not run
};

// Where each input of a batch goes: DIR/<input's name>.<the --format extension, else the
// input's>. A job whose output would replace one of the inputs, or the output of an earlier
// job, or that has no format to write, gets a problem instead: a batch never overwrites an input
// or its own results.
std::vector<PlannedJob> planBatch (const std::vector<std::string>& inputPaths, const juce::File& outDir,
                                   const std::string& format, std::optional<SampleFormat> bits);
} // namespace tolvar::render
