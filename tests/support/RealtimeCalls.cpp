/*
 * Interposes the C library's heap, lock, wait, sleep and write functions and every operator new
 * and delete, tallying each call in a per-thread ThreadCalls before passing it on. Heap calls go
 * straight to glibc's __libc_ entry points; the rest go to the next definition found with
 * RTLD_NEXT, resolved during static initialisation. A call is counted only on a thread whose
 * counting flag is set, which ScopedAllocationCounter switches on, and is then shown to that
 * thread's observer with re-entry blocked. The interposition is Linux-only; elsewhere only the
 * tally storage and nameOf are built, so every count stays zero.
 */
#include "support/RealtimeCalls.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

#if defined(__linux__)
 #include <dlfcn.h>
 #include <malloc.h>
 #include <poll.h>
 #include <pthread.h>
 #include <semaphore.h>
 #include <sys/epoll.h>
 #include <sys/select.h>
 #include <sys/socket.h>
 #include <sys/uio.h>
 #include <time.h>
 #include <unistd.h>
#endif

namespace tolvar::testing
{
namespace
{
// One record per thread, read by every interposed call; because it needs no dynamic initialisation
// and has a trivial destructor, no per-thread constructor or destructor runs when malloc first
// touches it.
thread_local ThreadCalls calls;

// Every interposed function calls this first, before forwarding, so a call is counted even when it
// then fails.
void note (RealtimeCall kind) noexcept
{
    auto& thread = calls;
    // Calls made while the observer runs re-enter here with insideObserver set and are dropped, so
    // an observer that allocates neither inflates the tally nor recurses into itself.
    if (! thread.counting || thread.insideObserver)
        return;
    // The tally is raised before the observer runs, so the observer already sees this call in the
    // counts.
    ++thread.tally[(size_t) kind];
    if (thread.observer != nullptr)
    {
        thread.insideObserver = true;
        thread.observer->observe (kind);
        thread.insideObserver = false;
    }
}
} // namespace

// Hands out the same thread_local record that note updates, so ScopedAllocationCounter reads and
// switches exactly what the wrappers check.
ThreadCalls& callsOfThisThread() noexcept { return calls; }

const char* nameOf (RealtimeCall kind) noexcept
{
    switch (kind)
    {
        case RealtimeCall::allocation: return "allocation";
        case RealtimeCall::deallocation: return "deallocation";
        case RealtimeCall::lock: return "lock";
        case RealtimeCall::wait: return "wait";
        case RealtimeCall::sleep: return "sleep";
        case RealtimeCall::write: return "write";
    }
    // Reached only for a value outside the six enumerators, such as a cast integer.
    return "?";
}
} // namespace tolvar::testing

using tolvar::testing::RealtimeCall;
using tolvar::testing::note;

#if defined(__linux__)
//==============================================================================
// The heap. glibc exports its allocator under __libc_ names as well, so forwarding needs no
// look-up (a look-up may itself allocate).
extern "C"
{
// Calling these glibc entry points directly bypasses the wrappers below, so a forwarded heap call
// is tallied once and never re-enters note.
void* __libc_malloc (size_t) noexcept;
void* __libc_calloc (size_t, size_t) noexcept;
void* __libc_realloc (void*, size_t) noexcept;
void* __libc_memalign (size_t, size_t) noexcept;
void* __libc_valloc (size_t) noexcept;
void* __libc_pvalloc (size_t) noexcept;
void __libc_free (void*) noexcept;

void* malloc (size_t size) noexcept
{
    note (RealtimeCall::allocation);
    return __libc_malloc (size);
}

void* calloc (size_t count, size_t size) noexcept
{
    note (RealtimeCall::allocation);
    return __libc_calloc (count, size);
}

void* realloc (void* p, size_t size) noexcept
{
    note (RealtimeCall::allocation);
    return __libc_realloc (p, size);
}

void* reallocarray (void* p, size_t count, size_t size) noexcept
{
    note (RealtimeCall::allocation);
    // A product that would wrap is refused: with a 64-bit size_t, count 2^33 and size 2^32 exceed
    // SIZE_MAX / size, so errno becomes ENOMEM, null is returned and p stays allocated. A zero
    // size skips the division.
    if (size != 0 && count > SIZE_MAX / size)
    {
        errno = ENOMEM;
        return nullptr;
    }
    return __libc_realloc (p, count * size);
}

int posix_memalign (void** result, size_t alignment, size_t size) noexcept
{
    note (RealtimeCall::allocation);
    // Valid alignments are nonzero powers of two that are multiples of sizeof (void*): with 8-byte
    // pointers 8, 16 and 64 pass, while 4 and 24 fail. Zero needs its own test, since 0 % 8 and 0
    // & (0 - 1) are both 0.
    if (alignment % sizeof (void*) != 0 || (alignment & (alignment - 1)) != 0 || alignment == 0)
        return EINVAL;
    auto* p = __libc_memalign (alignment, size);
    // On failure *result is left untouched and the error is returned, not stored in errno.
    if (p == nullptr)
        return ENOMEM;
    *result = p;
    return 0;
}

void* aligned_alloc (size_t alignment, size_t size) noexcept
{
    note (RealtimeCall::allocation);
    return __libc_memalign (alignment, size);
}

void* memalign (size_t alignment, size_t size) noexcept
{
    note (RealtimeCall::allocation);
    return __libc_memalign (alignment, size);
}

void* valloc (size_t size) noexcept
{
    note (RealtimeCall::allocation);
    return __libc_valloc (size);
}

void* pvalloc (size_t size) noexcept
{
    note (RealtimeCall::allocation);
    return __libc_pvalloc (size);
}

void free (void* p) noexcept
{
    // Freeing null counts nothing, matching release below, but is still passed on, where it has no
    // effect.
    if (p != nullptr)
        note (RealtimeCall::deallocation);
    __libc_free (p);
}
} // extern "C"

//==============================================================================
// Everything else forwards to the next definition, looked up once. The look-ups happen while the
// program starts (see resolveAll below), so a counted thread never pays for one.
namespace
{
// One lazily resolved forwarding target per interposed function.
struct Next
{
    const char* name;
    const char* version; // null: the default version
    std::atomic<void*> function { nullptr };

    template <typename F>
    F get() noexcept
    {
        // Acquire pairs with the release store below, so a thread that sees the pointer sees it
        // fully written; two threads racing here both resolve the same symbol and store the same
        // value.
        auto* f = function.load (std::memory_order_acquire);
        if (f == nullptr)
        {
            // RTLD_NEXT searches the objects loaded after this executable, so the look-up finds
            // the next definition, normally the C library's, rather than these wrappers.
            f = version != nullptr ? dlvsym (RTLD_NEXT, name, version) : dlsym (RTLD_NEXT, name);
            function.store (f, std::memory_order_release);
        }
        return reinterpret_cast<F> (f);
    }
};

// glibc keeps an older layout of condition variables under the base version; every current
// caller binds to GLIBC_2.3.2, the one a plain look-up might not return.
Next nextMutexLock { "pthread_mutex_lock", nullptr }, nextMutexTryLock { "pthread_mutex_trylock", nullptr },
     nextMutexTimedLock { "pthread_mutex_timedlock", nullptr }, nextReadLock { "pthread_rwlock_rdlock", nullptr },
     nextWriteLock { "pthread_rwlock_wrlock", nullptr }, nextTryReadLock { "pthread_rwlock_tryrdlock", nullptr },
     nextTryWriteLock { "pthread_rwlock_trywrlock", nullptr },
     nextCondWait { "pthread_cond_wait", "GLIBC_2.3.2" }, nextCondTimedWait { "pthread_cond_timedwait", "GLIBC_2.3.2" },
     nextCondClockWait { "pthread_cond_clockwait", nullptr }, nextSemWait { "sem_wait", nullptr },
     nextSemTimedWait { "sem_timedwait", nullptr }, nextPoll { "poll", nullptr }, nextPpoll { "ppoll", nullptr },
     nextSelect { "select", nullptr }, nextEpollWait { "epoll_wait", nullptr },
     nextNanosleep { "nanosleep", nullptr }, nextClockNanosleep { "clock_nanosleep", nullptr },
     nextUsleep { "usleep", nullptr }, nextSleep { "sleep", nullptr },
     nextWrite { "write", nullptr }, nextWritev { "writev", nullptr }, nextPwrite { "pwrite", nullptr },
     nextSend { "send", nullptr }, nextSendTo { "sendto", nullptr }, nextSendMsg { "sendmsg", nullptr },
     nextFwrite { "fwrite", nullptr };

// Runs during static initialisation and forces every look-up, so get on a counted thread is only
// an atomic load; get still resolves lazily for any wrapper called before this initialiser has
// run.
[[maybe_unused]] const bool resolveAll = [] {
    for (auto* next : { &nextMutexLock, &nextMutexTryLock, &nextMutexTimedLock, &nextReadLock, &nextWriteLock,
                        &nextTryReadLock, &nextTryWriteLock, &nextCondWait, &nextCondTimedWait, &nextCondClockWait,
                        &nextSemWait, &nextSemTimedWait, &nextPoll, &nextPpoll, &nextSelect, &nextEpollWait,
                        &nextNanosleep, &nextClockNanosleep, &nextUsleep, &nextSleep, &nextWrite, &nextWritev,
                        &nextPwrite, &nextSend, &nextSendTo, &nextSendMsg, &nextFwrite })
        next->get<void*>();
    return true;
}();

// Arguments are passed by value, which is exact here because every wrapped parameter is a pointer
// or a scalar; the return type comes from F.
template <typename F, typename... Args>
auto forward (RealtimeCall kind, Next& next, Args... args)
{
    note (kind);
    return next.get<F> () (args...);
}
} // namespace

extern "C"
{
// Each lock wrapper counts any attempt, including a try-lock that fails at once.
int pthread_mutex_lock (pthread_mutex_t* m) noexcept
{
    return forward<int (*) (pthread_mutex_t*)> (RealtimeCall::lock, nextMutexLock, m);
}

int pthread_mutex_trylock (pthread_mutex_t* m) noexcept
{
    return forward<int (*) (pthread_mutex_t*)> (RealtimeCall::lock, nextMutexTryLock, m);
}

int pthread_mutex_timedlock (pthread_mutex_t* m, const timespec* until) noexcept
{
    return forward<int (*) (pthread_mutex_t*, const timespec*)> (RealtimeCall::lock, nextMutexTimedLock, m, until);
}

int pthread_rwlock_rdlock (pthread_rwlock_t* l) noexcept
{
    return forward<int (*) (pthread_rwlock_t*)> (RealtimeCall::lock, nextReadLock, l);
}

int pthread_rwlock_wrlock (pthread_rwlock_t* l) noexcept
{
    return forward<int (*) (pthread_rwlock_t*)> (RealtimeCall::lock, nextWriteLock, l);
}

int pthread_rwlock_tryrdlock (pthread_rwlock_t* l) noexcept
{
    return forward<int (*) (pthread_rwlock_t*)> (RealtimeCall::lock, nextTryReadLock, l);
}

int pthread_rwlock_trywrlock (pthread_rwlock_t* l) noexcept
{
    return forward<int (*) (pthread_rwlock_t*)> (RealtimeCall::lock, nextTryWriteLock, l);
}

int pthread_cond_wait (pthread_cond_t* c, pthread_mutex_t* m)
{
    return forward<int (*) (pthread_cond_t*, pthread_mutex_t*)> (RealtimeCall::wait, nextCondWait, c, m);
}

int pthread_cond_timedwait (pthread_cond_t* c, pthread_mutex_t* m, const timespec* until)
{
    return forward<int (*) (pthread_cond_t*, pthread_mutex_t*, const timespec*)> (RealtimeCall::wait, nextCondTimedWait,
                                                                                   c, m, until);
}

int pthread_cond_clockwait (pthread_cond_t* c, pthread_mutex_t* m, clockid_t clock, const timespec* until)
{
    return forward<int (*) (pthread_cond_t*, pthread_mutex_t*, clockid_t, const timespec*)> (
        RealtimeCall::wait, nextCondClockWait, c, m, clock, until);
}

int sem_wait (sem_t* s) { return forward<int (*) (sem_t*)> (RealtimeCall::wait, nextSemWait, s); }

int sem_timedwait (sem_t* s, const timespec* until)
{
    return forward<int (*) (sem_t*, const timespec*)> (RealtimeCall::wait, nextSemTimedWait, s, until);
}

// Counted as a wait whatever the timeout, including a zero timeout that only polls.
int poll (pollfd* fds, nfds_t count, int timeout)
{
    return forward<int (*) (pollfd*, nfds_t, int)> (RealtimeCall::wait, nextPoll, fds, count, timeout);
}

int ppoll (pollfd* fds, nfds_t count, const timespec* timeout, const sigset_t* mask)
{
    return forward<int (*) (pollfd*, nfds_t, const timespec*, const sigset_t*)> (RealtimeCall::wait, nextPpoll, fds,
                                                                                  count, timeout, mask);
}

int select (int n, fd_set* r, fd_set* w, fd_set* e, timeval* timeout)
{
    return forward<int (*) (int, fd_set*, fd_set*, fd_set*, timeval*)> (RealtimeCall::wait, nextSelect, n, r, w, e,
                                                                         timeout);
}

int epoll_wait (int fd, epoll_event* events, int count, int timeout)
{
    return forward<int (*) (int, epoll_event*, int, int)> (RealtimeCall::wait, nextEpollWait, fd, events, count,
                                                            timeout);
}

// Sleeps are counted per call, not by duration: a zero-length nanosleep counts the same.
int nanosleep (const timespec* duration, timespec* left)
{
    return forward<int (*) (const timespec*, timespec*)> (RealtimeCall::sleep, nextNanosleep, duration, left);
}

int clock_nanosleep (clockid_t clock, int flags, const timespec* time, timespec* left)
{
    return forward<int (*) (clockid_t, int, const timespec*, timespec*)> (RealtimeCall::sleep, nextClockNanosleep,
                                                                           clock, flags, time, left);
}

int usleep (useconds_t microseconds)
{
    return forward<int (*) (useconds_t)> (RealtimeCall::sleep, nextUsleep, microseconds);
}

unsigned int sleep (unsigned int seconds)
{
    return forward<unsigned int (*) (unsigned int)> (RealtimeCall::sleep, nextSleep, seconds);
}

// Counted whatever the descriptor and however many bytes, even zero.
ssize_t write (int fd, const void* data, size_t size)
{
    return forward<ssize_t (*) (int, const void*, size_t)> (RealtimeCall::write, nextWrite, fd, data, size);
}

ssize_t writev (int fd, const iovec* parts, int count)
{
    return forward<ssize_t (*) (int, const iovec*, int)> (RealtimeCall::write, nextWritev, fd, parts, count);
}

ssize_t pwrite (int fd, const void* data, size_t size, off_t offset)
{
    return forward<ssize_t (*) (int, const void*, size_t, off_t)> (RealtimeCall::write, nextPwrite, fd, data, size,
                                                                    offset);
}

ssize_t send (int fd, const void* data, size_t size, int flags)
{
    return forward<ssize_t (*) (int, const void*, size_t, int)> (RealtimeCall::write, nextSend, fd, data, size, flags);
}

ssize_t sendto (int fd, const void* data, size_t size, int flags, const sockaddr* to, socklen_t length)
{
    return forward<ssize_t (*) (int, const void*, size_t, int, const sockaddr*, socklen_t)> (
        RealtimeCall::write, nextSendTo, fd, data, size, flags, to, length);
}

ssize_t sendmsg (int fd, const msghdr* message, int flags)
{
    return forward<ssize_t (*) (int, const msghdr*, int)> (RealtimeCall::write, nextSendMsg, fd, message, flags);
}

// fwrite is counted at the stdio call itself, whether or not its data reaches a descriptor right
// away.
size_t fwrite (const void* data, size_t size, size_t count, FILE* file)
{
    return forward<size_t (*) (const void*, size_t, size_t, FILE*)> (RealtimeCall::write, nextFwrite, data, size,
                                                                     count, file);
}
} // extern "C"

//==============================================================================
// operator new and delete in every form, on the same heap as malloc.
namespace
{
// Shared by the four unaligned forms of operator new; throwOnFailure separates the throwing forms
// from the nothrow ones.
void* allocate (std::size_t size, bool throwOnFailure)
{
    note (RealtimeCall::allocation);
    // A zero-byte request becomes one byte so that new still returns a distinct non-null pointer.
    if (auto* p = __libc_malloc (size == 0 ? 1 : size))
        return p;
    if (throwOnFailure)
        throw std::bad_alloc();
    return nullptr;
}

void* allocateAligned (std::size_t size, std::align_val_t alignment, bool throwOnFailure)
{
    note (RealtimeCall::allocation);
    auto align = static_cast<std::size_t> (alignment);
    // Alignments below a pointer's size are raised to it, e.g. align_val_t{4} becomes 8 with
    // 8-byte pointers.
    if (align < sizeof (void*))
        align = sizeof (void*);
    if (auto* p = __libc_memalign (align, size == 0 ? 1 : size))
        return p;
    if (throwOnFailure)
        throw std::bad_alloc();
    return nullptr;
}

// Every operator delete ends here: memory from __libc_malloc and __libc_memalign alike goes back
// through __libc_free, so the size and alignment arguments of the other forms are not needed.
void release (void* p) noexcept
{
    if (p == nullptr)
        return;
    note (RealtimeCall::deallocation);
    __libc_free (p);
}
} // namespace

void* operator new (std::size_t size) { return allocate (size, true); }
void* operator new[] (std::size_t size) { return allocate (size, true); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { return allocate (size, false); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { return allocate (size, false); }
void* operator new (std::size_t size, std::align_val_t a) { return allocateAligned (size, a, true); }
void* operator new[] (std::size_t size, std::align_val_t a) { return allocateAligned (size, a, true); }
void* operator new (std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept { return allocateAligned (size, a, false); }
void* operator new[] (std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept { return allocateAligned (size, a, false); }

void operator delete (void* p) noexcept { release (p); }
void operator delete[] (void* p) noexcept { release (p); }
void operator delete (void* p, std::size_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t) noexcept { release (p); }
void operator delete (void* p, const std::nothrow_t&) noexcept { release (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept { release (p); }
void operator delete (void* p, std::align_val_t) noexcept { release (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { release (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { release (p); }
void operator delete (void* p, std::align_val_t, const std::nothrow_t&) noexcept { release (p); }
void operator delete[] (void* p, std::align_val_t, const std::nothrow_t&) noexcept { release (p); }
#endif
