/*
 * Keeps a locked list of temporary output paths and removes them when SIGINT, SIGTERM or SIGHUP
 * arrives. install blocks those signals and starts a detached thread that waits in sigwait. The
 * tracked-file calls create, rename or delete under the same mutex the watcher takes before
 * unlinking, so a signal never lands in the middle of one of them.
 */
#include "InterruptCleanup.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

namespace tolvar::render::interrupts
{
namespace
{
struct Registry
{
    std::mutex lock;
    std::vector<std::string> paths;
};

// Never destroyed: the watcher may still need it while the process shuts down.
Registry& registry()
{
    static auto* instance = new Registry();
    return *instance;
}

constexpr int watchedSignals[] { SIGINT, SIGTERM, SIGHUP };

sigset_t signalsToWatch()
{
    sigset_t set;
    sigemptyset (&set);
    for (const auto signal : watchedSignals)
    {
        struct sigaction current {};
        // A signal already set to be ignored is left out, so it is neither blocked nor waited for.
        if (sigaction (signal, nullptr, &current) == 0 && current.sa_handler != SIG_IGN)
            sigaddset (&set, signal);
    }
    return set;
}

const char* signalName (int signal)
{
    return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "SIGHUP";
}

void writeToStandardError (const std::string& text)
{
    // write may take only part of the text, so the loop resends the rest; a failed or zero-length
    // write gives up.
    for (size_t done = 0; done < text.size();)
    {
        const auto n = ::write (STDERR_FILENO, text.data() + done, text.size() - done);
        if (n <= 0)
            return;
        done += (size_t) n;
    }
}

[[noreturn]] void removeTemporariesAndExit (int signal)
{
    auto& r = registry();
    // Held until the process ends: no file is created, renamed or removed after this point.
    r.lock.lock();
    for (const auto& path : r.paths)
        ::unlink (path.c_str());
    writeToStandardError ("\ntolvar-render: interrupted (" + std::string (signalName (signal)) + "); "
                          + std::to_string (r.paths.size()) + " unfinished output file(s) removed\n");
    // _Exit skips atexit handlers and static destructors, so nothing runs after the unlinks;
    // SIGINT, for example, ends the process with 130.
    std::_Exit (128 + signal);
}

void watch (sigset_t set)
{
    for (;;)
    {
        int signal = 0;
        if (sigwait (&set, &signal) == 0)
            removeTemporariesAndExit (signal);
    }
}

void forget (Registry& r, const std::string& path)
{
    r.paths.erase (std::remove (r.paths.begin(), r.paths.end(), path), r.paths.end());
}
} // namespace

void install()
{
    const auto set = signalsToWatch();
    // The mask is set in the calling thread before the watcher starts, so the watcher inherits it,
    // as sigwait requires.
    pthread_sigmask (SIG_BLOCK, &set, nullptr);
    std::thread (watch, set).detach();
}

int createTracked (const std::string& path)
{
    auto& r = registry();
    const std::lock_guard<std::mutex> hold (r.lock);
    const auto fd = ::open (path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // Only a successful open is tracked. O_EXCL fails when the path already exists, and that file
    // is left untouched.
    if (fd >= 0)
        r.paths.push_back (path);
    return fd;
}

bool commitTracked (const std::string& from, const std::string& to)
{
    auto& r = registry();
    const std::lock_guard<std::mutex> hold (r.lock);
    if (std::rename (from.c_str(), to.c_str()) != 0)
        return false;
    forget (r, from);
    return true;
}

void removeTracked (const std::string& path)
{
    auto& r = registry();
    const std::lock_guard<std::mutex> hold (r.lock);
    ::unlink (path.c_str());
    forget (r, path);
}
} // namespace tolvar::render::interrupts
