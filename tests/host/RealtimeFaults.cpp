// A stand-in for a plug-in that breaks the real-time rules on purpose, one rule per function: the
// interposition must see what a shared object loaded with dlopen does, built as the plug-ins are
// (its own symbols hidden, the C and C++ libraries shared).

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <unistd.h>

#define TOLVAR_FAULT extern "C" __attribute__ ((visibility ("default")))

namespace
{
// Stores that the optimiser may not drop, so each call happens as written.
void* volatile kept = nullptr;
const int devNull = open ("/dev/null", O_WRONLY | O_CLOEXEC);
void* block = std::malloc (16);
std::mutex mutex;
std::condition_variable condition;
} // namespace

TOLVAR_FAULT void tolvarFaultNone() { kept = nullptr; }

TOLVAR_FAULT void tolvarFaultMalloc()
{
    kept = std::malloc (64);
    std::free (kept);
}

TOLVAR_FAULT void tolvarFaultOperatorNew()
{
    auto* p = new int[16];
    kept = p;
    delete[] static_cast<int*> (kept);
}

TOLVAR_FAULT void tolvarFaultRealloc()
{
    block = std::realloc (block, 4096);
    kept = block;
}

TOLVAR_FAULT void tolvarFaultMutex() { const std::lock_guard<std::mutex> hold (mutex); }

TOLVAR_FAULT void tolvarFaultConditionWait()
{
    std::unique_lock<std::mutex> hold (mutex);
    condition.wait_for (hold, std::chrono::microseconds (1));
}

TOLVAR_FAULT void tolvarFaultSleep() { std::this_thread::sleep_for (std::chrono::microseconds (1)); }

// The result is used, so that the call is not the function's last (a tail call would leave no frame
// of the object on the stack).
TOLVAR_FAULT void tolvarFaultWrite() { kept = ::write (devNull, "x", 1) == 1 ? &mutex : nullptr; }
