// tolvar-render: renders audio files (or the built-in demo) through the plug-in's processor, and
// draws what a setting does.

#include "BatchRender.h"
#include "Console.h"
#include "InterruptCleanup.h"
#include "PresetSaving.h"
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
    // Relative paths resolve against the current working directory.
    return juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (path.c_str()));
}

void runPresetsOnly (const RenderOptions& options)
{
    if (options.listPresets)
    {
        // Listing ignores every other option: a default stereo processor is enough to read the
        // library's keys.
        const auto processor = makeProcessor ({}, 2, Warnings::quiet);
        printPresetKeys (*processor);
        return;
    }
    // Otherwise this mode is a save without inputs. The processor gets the command line's settings
    // and reports warnings here, since no render will.
    const auto processor = makeProcessor (options, 2, Warnings::report);
    checkPresetSave (*processor, *options.savePresetName, options.force);
    savePreset (*processor, *options.savePresetName);
}

// A failure throws.
void renderSingle (const RenderOptions& options)
{
    RenderJob job;
    if (! options.demo)
        job.input = fileFromArgument (options.inputPaths.front());
    job.output = fileFromArgument (options.outputPath);

    auto& console = Console::standardError();
    // The demo has no input file, so its line is labelled "demo".
    const auto line = console.startFile (options.demo ? "demo" : job.input->getFileName().toStdString());
    try
    {
        const auto report = render (options, job, console.progressOf (line));
        console.finishFile (line, "done");
        std::cout << summaryLine (report, options.outputPath) << std::endl;
        for (const auto& warning : warningsFor (report, options.outputPath))
            console.warn (warning);
    }
    catch (const RenderError&)
    {
        // The line is closed as failed before rethrowing, so the error message is printed after
        // it.
        console.finishFile (line, "failed");
        throw;
    }
}

// The settings are applied once up front, so that a bad --param or an unusable --save-preset
// fails before any file is touched; --state-out and --save-preset act once, after every file has
// rendered.
int runRenders (const RenderOptions& options)
{
    // This session processor only carries the settings for --state-out and --save-preset; render
    // builds its own processor for each file.
    auto session = makeProcessor (options, 2, Warnings::report);
    if (options.savePresetName)
        checkPresetSave (*session, *options.savePresetName, options.force);

    if (options.mode == RenderOptions::Mode::batch)
    {
        const auto total = (int) options.inputPaths.size();
        // The count of failed files is the total minus what renderBatch returns.
        if (const auto failed = total - renderBatch (options); failed > 0)
        {
            if (! options.stateOutPath.empty() || options.savePresetName)
                std::cerr << "tolvar-render: " << failed << " of " << total
                          << " files failed, so --state-out and --save-preset did nothing\n";
            return exitCode::failed;
        }
    }
    else
    {
        // A single render throws on failure, so reaching the lines below means it succeeded.
        renderSingle (options);
    }

    if (! options.stateOutPath.empty())
        writeStateFile (*session, options.stateOutPath);
    if (options.savePresetName)
        savePreset (*session, *options.savePresetName);
    return exitCode::done;
}

int run (const RenderOptions& options)
{
    switch (options.mode)
    {
        case RenderOptions::Mode::presetsOnly: runPresetsOnly (options); return exitCode::done;
        case RenderOptions::Mode::plot: return plotSettings (options);
        case RenderOptions::Mode::single:
        case RenderOptions::Mode::batch: return runRenders (options);
    }
    // Reached only for a mode value outside the enumeration.
    return exitCode::usage;
}

// Success with warnings says so.
int withWarnings (int code)
{
    return code == exitCode::done && Console::standardError().warningCount() > 0 ? exitCode::warnings : code;
}
} // namespace
} // namespace tolvar::render

int main (int argc, char* argv[])
{
    using namespace tolvar::render;
    // Before any other thread exists, so that every thread leaves the signals to the watcher.
    interrupts::install();
    // JUCE stays initialised until main returns.
    juce::ScopedJuceInitialiser_GUI juce;

    const auto parsed = parseArguments (std::vector<std::string> (argv + 1, argv + argc));
    if (parsed.helpRequested || parsed.versionRequested)
    {
        // The version text gets a newline added here; the help text already ends in one.
        std::cout << (parsed.helpRequested ? usageText() : versionText() + "\n");
        return exitCode::done;
    }
    if (! parsed.options)
    {
        std::cerr << "tolvar-render: " << parsed.error << " (see --help)\n";
        return exitCode::usage;
    }

    try
    {
        // Any RenderError thrown by a mode ends here with its own exit code. Warnings only turn a
        // successful code into the warnings code.
        return withWarnings (run (*parsed.options));
    }
    catch (const RenderError& e)
    {
        std::cerr << "tolvar-render: " << e.message << "\n";
        return e.exitCode;
    }
}
