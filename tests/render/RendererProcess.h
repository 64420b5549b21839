#pragma once

#include "support/ScratchFolder.h"

#include <juce_core/juce_core.h>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

// Runs the built tolvar-render as a user would, with a private presets root: every argument as
// given (an empty one too), standard output and error together through one pipe.
namespace tolvar::testing
{
struct RenderRun
{
    int exitCode = -1; // 128 + the signal's number when a signal ended the process
    juce::String out;  // stdout and stderr together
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

// A renderer started in the background; finish() waits for it and collects what it said.
class RendererProcess
{
public:
    RendererProcess (const juce::StringArray& args, const juce::File& presetsRoot)
    {
        std::vector<std::string> arguments { rendererBinary().getFullPathName().toStdString() };
        for (const auto& a : args)
            arguments.push_back (a.toStdString());

        std::vector<std::string> environment { "TOLVAR_PRESETS_ROOT=" + presetsRoot.getFullPathName().toStdString() };
        for (auto** e = environ; *e != nullptr; ++e)
            if (std::string (*e).rfind ("TOLVAR_PRESETS_ROOT=", 0) != 0)
                environment.emplace_back (*e);

        int fds[2];
        if (pipe2 (fds, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init (&actions);
        posix_spawn_file_actions_adddup2 (&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2 (&actions, fds[1], STDERR_FILENO);

        const auto argv = pointers (arguments), envp = pointers (environment);
        if (posix_spawn (&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy (&actions);
        close (fds[1]);
        output = fds[0];
    }

    ~RendererProcess()
    {
        if (pid > 0)
            finish();
    }

    void signal (int number) const { kill (pid, number); }

    RenderRun finish()
    {
        RenderRun run;
        if (pid <= 0)
            return run;

        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = read (output, buffer, sizeof buffer)) > 0;)
            text.append (buffer, (size_t) n);
        close (output);

        int status = 0;
        waitpid (pid, &status, 0);
        pid = -1;
        run.exitCode = WIFEXITED (status) ? WEXITSTATUS (status) : 128 + WTERMSIG (status);
        run.out = juce::String::fromUTF8 (text.data(), (int) text.size());
        return run;
    }

private:
    static std::vector<char*> pointers (std::vector<std::string>& strings)
    {
        std::vector<char*> list;
        for (auto& s : strings)
            list.push_back (s.data());
        list.push_back (nullptr);
        return list;
    }

    pid_t pid = -1;
    int output = -1;
};

inline RenderRun runRenderer (const juce::StringArray& args, const juce::File& presetsRoot)
{
    return RendererProcess (args, presetsRoot).finish();
}
} // namespace tolvar::testing
