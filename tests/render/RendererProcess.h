#pragma once

#include "support/ScratchFolder.h"

#include <juce_core/juce_core.h>

// Runs the built tolvar-render as a user would, with a private presets root.
namespace tolvar::testing
{
struct RenderRun
{
    int exitCode = -1;
    juce::String out; // stdout and stderr together
};

inline juce::File rendererBinary() { return juce::File (juce::String (TOLVAR_BINARY_DIR) + "/tools/tolvar-render"); }

// Every file and folder directly in a folder, hidden ones too, sorted: what a run left there.
inline juce::StringArray filesIn (const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*", juce::File::FollowSymlinks::no))
        names.add (f.getFileName());
    names.sort (true);
    return names;
}

inline RenderRun runRenderer (const juce::StringArray& args, const juce::File& presetsRoot)
{
    juce::StringArray command { "env", "TOLVAR_PRESETS_ROOT=" + presetsRoot.getFullPathName() };
    command.add (rendererBinary().getFullPathName());
    command.addArray (args);

    RenderRun run;
    juce::ChildProcess child;
    if (! child.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return run;
    run.out = child.readAllProcessOutput();
    child.waitForProcessToFinish (120000);
    run.exitCode = (int) child.getExitCode();
    return run;
}
} // namespace tolvar::testing
