#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <new>

#if defined(__linux__)
 #include <dlfcn.h>
 #include <pthread.h>
#endif

namespace
{
// Plain thread-local counters: constant-initialised, so reading them never allocates.
struct ThreadCounts
{
    bool active = false;
    long allocations = 0;
    long deallocations = 0;
    long locks = 0;
};

thread_local ThreadCounts counts;

void* allocate (std::size_t size, bool throwOnFailure)
{
    if (counts.active)
        ++counts.allocations;
    if (size == 0)
        size = 1;
    if (auto* p = std::malloc (size))
        return p;
    if (throwOnFailure)
        throw std::bad_alloc();
    return nullptr;
}

void* allocateAligned (std::size_t size, std::align_val_t alignment, bool throwOnFailure)
{
    if (counts.active)
        ++counts.allocations;
    auto align = static_cast<std::size_t> (alignment);
    if (align < sizeof (void*))
        align = sizeof (void*);
    void* p = nullptr;
    if (posix_memalign (&p, align, size == 0 ? 1 : size) == 0)
        return p;
    if (throwOnFailure)
        throw std::bad_alloc();
    return nullptr;
}

void release (void* p) noexcept
{
    if (p == nullptr)
        return;
    if (counts.active)
        ++counts.deallocations;
    std::free (p);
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

#if defined(__linux__)
// Interposed: the executable's definitions take precedence over libc's for every caller that
// links against the public symbols (JUCE, libstdc++'s std::mutex, the system's own code).
// The real functions are looked up once with dlsym(RTLD_NEXT); no static-local guard is used,
// since such a guard may itself lock.
namespace
{
using LockFunction = int (*) (pthread_mutex_t*);
std::atomic<LockFunction> realLock { nullptr }, realTryLock { nullptr };

LockFunction resolve (std::atomic<LockFunction>& slot, const char* name) noexcept
{
    auto f = slot.load (std::memory_order_acquire);
    if (f == nullptr)
    {
        f = reinterpret_cast<LockFunction> (dlsym (RTLD_NEXT, name));
        slot.store (f, std::memory_order_release);
    }
    return f;
}
} // namespace

extern "C" int pthread_mutex_lock (pthread_mutex_t* mutex)
{
    if (counts.active)
        ++counts.locks;
    return resolve (realLock, "pthread_mutex_lock") (mutex);
}

extern "C" int pthread_mutex_trylock (pthread_mutex_t* mutex)
{
    if (counts.active)
        ++counts.locks;
    return resolve (realTryLock, "pthread_mutex_trylock") (mutex);
}
#endif

namespace tolvar::testing
{
ScopedAllocationCounter::ScopedAllocationCounter() noexcept
    : startAllocations (counts.allocations),
      startDeallocations (counts.deallocations),
      startLocks (counts.locks),
      wasActive (counts.active)
{
    counts.active = true;
}

ScopedAllocationCounter::~ScopedAllocationCounter() { counts.active = wasActive; }

long ScopedAllocationCounter::allocations() const noexcept { return counts.allocations - startAllocations; }
long ScopedAllocationCounter::deallocations() const noexcept { return counts.deallocations - startDeallocations; }
long ScopedAllocationCounter::mutexLocks() const noexcept { return counts.locks - startLocks; }

bool mutexLockCountingWorks()
{
    std::mutex m;
    ScopedAllocationCounter counter;
    m.lock();
    m.unlock();
    return counter.mutexLocks() == 1;
}
} // namespace tolvar::testing
