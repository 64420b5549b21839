/*
 * Turns the command-line inputs of a batch into jobs with input and output files, in two passes.
 * The first pass resolves every path against the working directory and names its output in the
 * output folder. It also flags jobs with no writable format. The second pass runs only once every
 * job exists, so any output can be compared with any input, including later ones. It then flags
 * collisions.
 */
#include "BatchPlan.h"

#include "SameFile.h"

#include <algorithm>

namespace tolvar::render
{
std::vector<PlannedJob> planBatch (const std::vector<std::string>& inputPaths, const juce::File& outDir,
                                   const std::string& format, std::optional<SampleFormat> bits)
{
    const auto cwd = juce::File::getCurrentWorkingDirectory();
    std::vector<PlannedJob> jobs;
    for (const auto& path : inputPaths)
    {
        PlannedJob job;
        job.argument = path;
        job.input = cwd.getChildFile (juce::String::fromUTF8 (path.c_str()));
        // Without --format, "mix.flac" goes to DIR/mix.flac; with --format wav it goes to
        // DIR/mix.wav.
        const auto extension = format.empty() ? job.input.getFileExtension() : "." + juce::String (format);
        job.output = outDir.getChildFile (job.input.getFileNameWithoutExtension() + extension);
        if (const auto choice = chooseOutputFormat (extension, bits); ! choice.format)
            job.problem = choice.problem + "; choose an output format with --format";
        jobs.push_back (job);
    }

    for (size_t i = 0; i < jobs.size(); ++i)
    {
        auto& job = jobs[i];
        // An output equal to any input is refused, checked against all jobs and not only earlier
        // ones.
        for (size_t k = 0; k < jobs.size() && job.problem.empty(); ++k)
            if (isSameFile (job.output, jobs[k].input))
                job.problem = "its output " + job.output.getFullPathName().toStdString() + " is an input file; nothing is overwritten";
        // Only earlier jobs without a problem are compared, so the first of two jobs sharing an
        // output runs and each later one is refused.
        for (size_t k = 0; k < i && job.problem.empty(); ++k)
            if (jobs[k].problem.empty() && isSameFile (job.output, jobs[k].output))
                job.problem = "its output " + job.output.getFullPathName().toStdString() + " is also the output of " + jobs[k].argument;
    }
    return jobs;
}

std::vector<std::string> inputDisplayNames (const std::vector<PlannedJob>& jobs)
{
    std::vector<std::string> names;
    for (const auto& job : jobs)
    {
        const auto name = job.input.getFileName();
        // A file name shared by two or more inputs makes each of them show its command-line path
        // instead.
        const auto shared = std::count_if (jobs.begin(), jobs.end(), [&] (const PlannedJob& other) { return other.input.getFileName() == name; });
        names.push_back (shared > 1 ? job.argument : name.toStdString());
    }
    return names;
}
} // namespace tolvar::render
