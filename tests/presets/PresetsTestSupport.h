#pragma once

// Helpers of the presets tests: a private temporary presets root, and re-running a test inside
// a private mount namespace where read-only and full file systems can be made, since the tests
// run as root and permission bits alone would not refuse a write.

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

namespace tolvar::testing
{
// A fresh, empty folder below the system's temporary folder, removed again afterwards.
class TemporaryFolder
{
public:
    TemporaryFolder();
    ~TemporaryFolder();
    const juce::File& get() const noexcept { return folder; }

private:
    juce::File folder;
};

// Every file below the folder (hidden ones included), as paths relative to it.
juce::StringArray allFilesBelow (const juce::File& folder);

// Points the processor's presets library at the folder while it exists.
class PresetsRootOverride
{
public:
    explicit PresetsRootOverride (const juce::File& root);
    ~PresetsRootOverride();

private:
    std::string previous;
    bool hadPrevious = false;
};

struct SandboxRun
{
    bool unavailable = false; // the kernel refuses private mount namespaces here
    std::string reason;
    int exitCode = -1;
    std::string output;
};

// True in the copy of the test program that runs inside the mount namespace.
bool insideMountNamespace();

// Runs the current test again in a private mount namespace, in a copy of this program.
SandboxRun rerunCurrentTestInMountNamespace();

// Runs a shell command inside the namespace (mount, dd); true when it exits with 0.
bool shell (const juce::String& command);
} // namespace tolvar::testing

// Put first in a test that needs its own mounts: outside the namespace it re-runs the test
// inside one and reports that run's result; inside, the test body continues.
#define TOLVAR_RUN_IN_MOUNT_NAMESPACE()                                                          \
    if (! ::tolvar::testing::insideMountNamespace())                                             \
    {                                                                                            \
        const auto run = ::tolvar::testing::rerunCurrentTestInMountNamespace();                  \
        if (run.unavailable)                                                                     \
            GTEST_SKIP() << "no private mount namespace on this kernel: " << run.reason;         \
        EXPECT_EQ (run.exitCode, 0) << run.output;                                               \
        EXPECT_NE (run.output.find ("[  PASSED  ] 1 test"), std::string::npos) << run.output;    \
        return;                                                                                  \
    }
