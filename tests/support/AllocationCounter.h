#pragma once

#include "support/RealtimeCalls.h"

// Counts the calls real-time code must never make (see RealtimeCalls.h) on the current thread
// while a ScopedAllocationCounter is alive, to prove that real-time code neither allocates nor
// locks, waits, sleeps or writes. Other threads are not counted. Guards nest: an inner guard
// counts from its own start.
//
//     tolvar::testing::ScopedAllocationCounter counter;
//     chain.process (...);
//     EXPECT_EQ (counter.allocations(), 0);
//     EXPECT_EQ (counter.mutexLocks(), 0);
namespace tolvar::testing
{
class ScopedAllocationCounter
{
public:
    ScopedAllocationCounter() noexcept;
    ~ScopedAllocationCounter();

    ScopedAllocationCounter (const ScopedAllocationCounter&) = delete;
    ScopedAllocationCounter& operator= (const ScopedAllocationCounter&) = delete;

    long allocations() const noexcept { return since (RealtimeCall::allocation); }     // malloc family, operator new
    long deallocations() const noexcept { return since (RealtimeCall::deallocation); } // free, operator delete (non-null)
    long mutexLocks() const noexcept { return since (RealtimeCall::lock); }             // mutex and read-write locks
    long waits() const noexcept { return since (RealtimeCall::wait); }
    long sleeps() const noexcept { return since (RealtimeCall::sleep); }
    long writes() const noexcept { return since (RealtimeCall::write); }
    long since (RealtimeCall kind) const noexcept; // calls of that kind since the counter started

private:
    ThreadCalls start;
};

// True when the pthread_mutex_lock interposition is in effect in this binary (checked by
// locking a std::mutex inside a counter); tests of "no lock" rely on it.
bool mutexLockCountingWorks();
} // namespace tolvar::testing
