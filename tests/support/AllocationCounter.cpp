/*
 * Measures by snapshot: each counter copies this thread's ThreadCalls when built and reports the
 * growth since then.
 */
#include "support/AllocationCounter.h"

#include <mutex>

namespace tolvar::testing
{
// The copy keeps the previous counting flag, which the destructor restores, so an inner counter
// leaves an outer one counting.
ScopedAllocationCounter::ScopedAllocationCounter() noexcept : start (callsOfThisThread())
{
    callsOfThisThread().counting = true;
}

ScopedAllocationCounter::~ScopedAllocationCounter() { callsOfThisThread().counting = start.counting; }

long ScopedAllocationCounter::since (RealtimeCall kind) const noexcept { return callsOfThisThread()[kind] - start[kind]; }

bool mutexLockCountingWorks()
{
    std::mutex m;
    ScopedAllocationCounter counter;
    m.lock();
    m.unlock();
    return counter.mutexLocks() == 1;
}
} // namespace tolvar::testing
