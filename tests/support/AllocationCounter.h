#pragma once

// Counts heap allocations and pthread mutex locks made by the current thread while a
// ScopedAllocationCounter is alive, to prove that real-time code neither allocates nor locks.
//
// The test binary replaces the global operator new and delete (every form, including the
// aligned and nothrow ones) with versions that count while a counter is active on the calling
// thread, and interposes pthread_mutex_lock and pthread_mutex_trylock, which JUCE's
// CriticalSection, std::mutex and most other locks go through on Linux. Other threads are
// not counted. Guards nest: an inner guard counts from its own start.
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

    long allocations() const noexcept;   // operator new calls of any form
    long deallocations() const noexcept; // operator delete calls of any form (non-null)
    long mutexLocks() const noexcept;    // pthread_mutex_lock and pthread_mutex_trylock calls

private:
    long startAllocations, startDeallocations, startLocks;
    bool wasActive;
};

// True when the pthread_mutex_lock interposition is in effect in this binary (checked by
// locking a std::mutex inside a counter); tests of "no lock" rely on it.
bool mutexLockCountingWorks();
} // namespace tolvar::testing
