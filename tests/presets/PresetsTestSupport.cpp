/*
 * Helpers for the presets tests: a temporary folder that deletes itself, a sorted list of files
 * below a folder, a scoped override of the presets-root environment variable, and reruns of one
 * test inside a private mount namespace. A rerun starts the test binary again through unshare with
 * the sandbox variable set and a filter for the current test. insideMountNamespace detects that
 * variable, which tells the child run apart from the parent.
 */
#include "PresetsTestSupport.h"

#include "support/ScratchFolder.h"

#include <cstdlib>

namespace tolvar::testing
{
namespace
{
constexpr const char* sandboxVariable = "TOLVAR_TEST_IN_MOUNT_NAMESPACE";
constexpr const char* rootVariable = "TOLVAR_PRESETS_ROOT";

// unshare as root needs only a mount namespace; an unprivileged user also maps itself to root.
juce::String unshareCommand()
{
    // The user mapping is added only when not running as root.
    return geteuid() == 0 ? "unshare --mount --propagation private"
                          : "unshare --user --map-root-user --mount --propagation private";
}

std::string currentTestName()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // "Suite.Name" as a gtest filter selects just the running test.
    return std::string (info->test_suite_name()) + "." + info->name();
}
} // namespace

TemporaryFolder::TemporaryFolder()
    : folder (tolvar::testing::uniqueTempFolder ("tolvar-presets-test"))
{
    folder.createDirectory();
}

TemporaryFolder::~TemporaryFolder()
{
    // false means symbolic links are not followed while deleting.
    folder.deleteRecursively (false);
}

juce::StringArray allFilesBelow (const juce::File& folder)
{
    juce::StringArray paths;
    // Lists files only, recursively, without following symlinks, as paths relative to folder.
    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFiles,
                                                            juce::File::FollowSymlinks::no))
        paths.add (entry.getFile().getRelativePathFrom (folder));
    // false makes the sort case-sensitive, so listings compare in a fixed order.
    paths.sort (false);
    return paths;
}

PresetsRootOverride::PresetsRootOverride (const juce::File& root)
{
    // Remembers an existing value so the destructor can restore it rather than unset it.
    if (const char* old = std::getenv (rootVariable))
    {
        previous = old;
        hadPrevious = true;
    }
    setenv (rootVariable, root.getFullPathName().toRawUTF8(), 1);
}

PresetsRootOverride::~PresetsRootOverride()
{
    if (hadPrevious)
        setenv (rootVariable, previous.c_str(), 1);
    else
        unsetenv (rootVariable);
}

bool insideMountNamespace()
{
    return std::getenv (sandboxVariable) != nullptr;
}

SandboxRun rerunCurrentTestInMountNamespace()
{
    SandboxRun run;
    // Probes unshare with a harmless command first, so a missing privilege is reported as
    // unavailable instead of as a test failure.
    if (std::system ((unshareCommand() + " true >/dev/null 2>&1").toRawUTF8()) != 0)
    {
        run.unavailable = true;
        run.reason = (unshareCommand() + " true failed").toStdString();
        return run;
    }

    // /proc/self/exe links to the running test binary.
    const auto self = juce::File ("/proc/self/exe").getLinkedTarget().getFullPathName();
    juce::ChildProcess child;
    const juce::String command = "env " + juce::String (sandboxVariable) + "=1 " + unshareCommand() + " "
                                 + self.quoted() + " --gtest_filter=" + juce::String (currentTestName());
    if (! child.start ({ "/bin/sh", "-c", command + " 2>&1" }))
    {
        run.unavailable = true;
        run.reason = "cannot start /bin/sh";
        return run;
    }
    // All output is read until the child closes it, then the exit is awaited for up to 60 seconds
    // before the code is taken.
    run.output = child.readAllProcessOutput().toStdString();
    child.waitForProcessToFinish (60000);
    run.exitCode = (int) child.getExitCode();
    return run;
}

bool shell (const juce::String& command)
{
    return std::system (command.toRawUTF8()) == 0;
}
} // namespace tolvar::testing
