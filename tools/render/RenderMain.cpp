// tolvar-render: renders audio files (or the built-in demo) through the plug-in's processor, and
// draws what a setting does.

#include "BatchRender.h"
#include "ProcessorSetup.h"
#include "RenderError.h"
#include "RenderJob.h"
#include "RenderOptions.h"
#include "RenderSummary.h"
#include "SessionActions.h"
#include "SettingsPlot.h"

#include "core/PluginInfo.h"

#include <juce_events/juce_events.h>

#include <iostream>

namespace tolvar::render
{
namespace
{
juce::File fileFromArgument (const std::string& path)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (path.c_str()));
}

int runPresetsOnly (const RenderOptions& options)
{
    if (options.listPresets)
    {
        TolvarAudioProcessor processor;
        printPresetKeys (processor);
        return 0;
    }
    savePreset (*makeProcessor (options, 2, Warnings::report), options.savePresetName);
    return 0;
}

// A failure throws.
void renderSingle (const RenderOptions& options)
{
    RenderJob job;
    if (! options.demo)
        job.input = fileFromArgument (options.inputPaths.front());
    job.output = fileFromArgument (options.outputPath);

    Progress progress (Progress::onTerminal());
    progress.begin (options.demo ? "demo" : job.input->getFileName().toStdString());
    try
    {
        const auto report = render (options, job, progress);
        progress.end ("done");
        std::cout << summaryLine (report, options.outputPath) << "\n";
    }
    catch (const RenderError&)
    {
        progress.end ("failed");
        throw;
    }
}

// The settings are applied once up front, so that a bad --param fails before any file is touched
// and --save-preset and --state-out act once for the whole run.
int runRenders (const RenderOptions& options)
{
    auto session = makeProcessor (options, 2, Warnings::report);
    if (! options.savePresetName.empty())
        savePreset (*session, options.savePresetName);

    int total = 1, rendered = 1;
    if (options.mode == RenderOptions::Mode::batch)
    {
        total = (int) options.inputPaths.size();
        rendered = renderBatch (options);
    }
    else
    {
        renderSingle (options);
    }

    if (! options.stateOutPath.empty() && rendered > 0)
    {
        // Preparing fills the inactive slot, as it did for the processors that rendered.
        session->prepareToPlay (48000.0, options.blockSize);
        writeStateFile (*session, options.stateOutPath);
    }
    return rendered == total ? 0 : 1;
}

int run (const RenderOptions& options)
{
    switch (options.mode)
    {
        case RenderOptions::Mode::presetsOnly: return runPresetsOnly (options);
        case RenderOptions::Mode::plot: return plotSettings (options);
        case RenderOptions::Mode::single:
        case RenderOptions::Mode::batch: return runRenders (options);
    }
    return 2;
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
    if (parsed.versionRequested)
    {
        std::cout << "tolvar-render " << tolvar::info::version << "\n";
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
