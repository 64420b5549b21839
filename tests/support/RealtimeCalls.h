#pragma once

#include <array>
#include <cstddef>

// The calls real-time code must never make, interposed for the whole test program:
//   allocation    malloc, calloc, realloc, reallocarray, posix_memalign, aligned_alloc, memalign,
//                 valloc, pvalloc and every form of operator new
//   deallocation  free and every form of operator delete (of a non-null pointer)
//   lock          pthread_mutex_lock, _trylock, _timedlock and the read-write lock calls, which
//                 JUCE's CriticalSection, std::mutex and most other locks go through
//   wait          condition variable and semaphore waits, poll, select and epoll_wait
//   sleep         nanosleep, clock_nanosleep, usleep, sleep
//   write         write, writev, pwrite, send, sendto, sendmsg, fwrite
//
// The definitions live in the executable, so the dynamic linker binds every caller to them: the
// program's own code, the system's libraries and plug-ins loaded later with dlopen (a symbol of
// the executable comes first in the global scope). Each forwards to the C library's own function.
// A call is tallied only on a thread that switched counting on, and only then shown to the
// thread's observer, if it has one.
namespace tolvar::testing
{
enum class RealtimeCall
{
    allocation,
    deallocation,
    lock,
    wait,
    sleep,
    write
};

inline constexpr int numRealtimeCallKinds = 6;

const char* nameOf (RealtimeCall) noexcept;

// Sees each call tallied on the thread it is installed on, from inside the call. Calls it makes
// itself are neither tallied nor shown to it again, so it may use the C library, but it runs on
// the thread being checked: whatever it does there should be quick.
class RealtimeCallObserver
{
public:
    virtual ~RealtimeCallObserver() = default;
    virtual void observe (RealtimeCall) noexcept = 0;
};

// What the interposed calls know of the calling thread. Constant-initialised and trivially
// destructible, so that reaching it never allocates.
struct ThreadCalls
{
    bool counting = false;
    std::array<long, numRealtimeCallKinds> tally {};
    RealtimeCallObserver* observer = nullptr;
    bool insideObserver = false;

    long operator[] (RealtimeCall kind) const noexcept { return tally[static_cast<std::size_t> (kind)]; }
};

ThreadCalls& callsOfThisThread() noexcept;
} // namespace tolvar::testing
