#include "BatchRender.h"

#include "BatchPlan.h"
#include "RenderError.h"
#include "RenderJob.h"
#include "RenderSummary.h"

#include <iostream>

namespace tolvar::render
{
int renderBatch (const RenderOptions& options)
{
    const auto outDir = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (options.outDir.c_str()));
    if (outDir.existsAsFile())
        throw RenderError { "cannot write into " + options.outDir + ": it is a file, not a folder" };
    if (! outDir.createDirectory())
        throw RenderError { "cannot create the output folder " + options.outDir };

    const auto jobs = planBatch (options.inputPaths, outDir, options.format, options.bits);
    Progress progress (Progress::onTerminal());
    std::vector<BatchRow> rows;
    int rendered = 0;

    // Labels of one width, so that the bars line up.
    std::vector<std::string> labels;
    size_t width = 0;
    for (size_t i = 0; i < jobs.size(); ++i)
    {
        labels.push_back ("[" + std::to_string (i + 1) + "/" + std::to_string (jobs.size()) + "] " + jobs[i].input.getFileName().toStdString());
        width = std::max (width, labels.back().size());
    }

    for (size_t i = 0; i < jobs.size(); ++i)
    {
        const auto& job = jobs[i];
        BatchRow row { job.input.getFileName().toStdString(), job.output.getFileName().toStdString(), {}, job.problem };
        progress.begin (labels[i] + std::string (width - labels[i].size(), ' '));
        if (row.failure.empty())
        {
            try
            {
                row.report = render (options, { job.input, job.output }, progress);
                ++rendered;
            }
            catch (const RenderError& e)
            {
                row.failure = e.message;
            }
        }
        progress.end (row.report ? "done" : "failed: " + row.failure);
        rows.push_back (std::move (row));
    }

    std::cout << summaryTable (rows) << std::flush;
    return rendered;
}
} // namespace tolvar::render
