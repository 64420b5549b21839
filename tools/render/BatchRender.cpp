/*
 * Renders a batch in parallel. The output folder is made first, then the plan, display names and
 * progress labels. Workers pull the next job index from a shared atomic counter, and the calling
 * thread works alongside them. Each row is stored at its job's index, so the summary keeps input
 * order whatever order the jobs finish in. After all workers are joined, the summary table is
 * printed and the number of successful rows is returned.
 */
#include "BatchRender.h"

#include "BatchPlan.h"
#include "Console.h"
#include "DisplayWidth.h"
#include "RenderError.h"
#include "RenderJob.h"
#include "RenderSummary.h"

#include <atomic>
#include <iostream>
#include <thread>

namespace tolvar::render
{
namespace
{
juce::File outputFolder (const std::string& path)
{
    const auto dir = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (path.c_str()));
    if (dir.existsAsFile())
        throw RenderError { "cannot write into " + path + ": it is a file, not a folder" };
    // createDirectory also succeeds when the folder already exists.
    if (! dir.createDirectory())
        throw RenderError { "cannot create the output folder " + path };
    return dir;
}

// "[2/5] name", all of one width, so that the bars line up.
std::vector<std::string> progressLabels (const std::vector<std::string>& names)
{
    std::vector<std::string> labels;
    size_t width = 0;
    for (size_t i = 0; i < names.size(); ++i)
    {
        labels.push_back ("[" + std::to_string (i + 1) + "/" + std::to_string (names.size()) + "] " + names[i]);
        // Width is measured with displayWidth and not in bytes, so labels such as "[2/10] a" and
        // "[10/10] a" pad to the same screen width.
        width = std::max (width, displayWidth (labels.back()));
    }
    for (auto& label : labels)
        label = padToWidth (label, width);
    return labels;
}

BatchRow renderOne (const RenderOptions& options, const PlannedJob& job, const std::string& name, const std::string& label)
{
    auto& console = Console::standardError();
    const auto outputName = job.output.getFileName().toStdString();
    // A job planned with a problem starts out failed: it still gets a progress line and a row, but
    // is never rendered.
    BatchRow row { name, outputName, {}, job.problem };
    const auto line = console.startFile (label);
    if (row.failure.empty())
    {
        try
        {
            row.report = render (options, { job.input, job.output }, console.progressOf (line));
        }
        catch (const RenderError& e)
        {
            row.failure = e.message;
        }
        catch (const std::exception& e)
        {
            row.failure = e.what();
        }
    }
    // A report means success; any caught exception leaves it empty and its message becomes the
    // failure.
    console.finishFile (line, row.report ? "done" : "failed: " + row.failure);
    if (row.report)
        for (const auto& warning : warningsFor (*row.report, outputName))
            console.warn (warning);
    return row;
}
} // namespace

int renderBatch (const RenderOptions& options)
{
    const auto jobs = planBatch (options.inputPaths, outputFolder (options.outDir), options.format, options.bits);
    const auto names = inputDisplayNames (jobs);
    const auto labels = progressLabels (names);
    std::vector<BatchRow> rows (jobs.size());

    // Workers take the next file in input order; each row lands in its input's place.
    std::atomic<size_t> next { 0 };
    const auto work = [&] {
        // next++ is an atomic fetch-and-add, so each index goes to exactly one worker and the
        // writes to rows never overlap; a worker stops once the counter passes the last job.
        for (auto i = next++; i < jobs.size(); i = next++)
            rows[i] = renderOne (options, jobs[i], names[i], labels[i]);
    };
    std::vector<std::thread> helpers;
    // Starts at 1 because the calling thread is the remaining worker.
    for (int k = 1; k < jobsFor (options); ++k)
        helpers.emplace_back (work);
    work();
    for (auto& helper : helpers)
        helper.join();

    std::cout << summaryTable (rows) << std::flush;
    // The count of rendered files, not of failures.
    return (int) std::count_if (rows.begin(), rows.end(), [] (const BatchRow& row) { return row.report.has_value(); });
}
} // namespace tolvar::render
