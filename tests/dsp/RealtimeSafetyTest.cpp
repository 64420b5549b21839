// Processing allocates no memory and takes no lock, also while
// parameters change, filters are redesigned, stages switch on and off, blocks are split and the HQ
// route and the level match come and go.
#include "ChainTestHelpers.h"

#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <random>

namespace tolvar
{
namespace
{
using namespace testing;

void benchmarkGuard (volatile float* p) { p[0] = 1.0f; }

TEST (RealtimeSafety, TheCountersWork)
{
    ASSERT_TRUE (mutexLockCountingWorks());
    long allocations = 0, deallocations = 0, locks = 0;
    juce::CriticalSection lock;
    {
        ScopedAllocationCounter counter;
        void* p = ::operator new (16); // a direct call: new-expressions may be elided
        ::operator delete (p);
        std::vector<float> v (100);
        benchmarkGuard (v.data());
        {
            const juce::ScopedLock sl (lock);
        }
        allocations = counter.allocations();
        deallocations = counter.deallocations();
        locks = counter.mutexLocks();
    }
    EXPECT_EQ (allocations, 2);
    EXPECT_EQ (deallocations, 1); // the vector is freed after the counts were read
    EXPECT_EQ (locks, 1);
}

TEST (RealtimeSafety, ProcessingNeitherAllocatesNorLocks)
{
    ASSERT_TRUE (mutexLockCountingWorks());
    std::mt19937 rng (5);
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);

    SignalChain chain;
    chain.prepare (48000.0, 512, allStagesInputs());
    const auto material = makeProgramMaterial (48000.0, 1.0);
    std::vector<float> l (40000), r (40000), c2 (40000), c3 (40000);
    MeterLevels meters;
    const auto redesignsBefore = chain.getStages().getFilterRedesignCount();

    long allocations = 0, locks = 0;
    int blocks = 0;
    bool matchMoved = false;
    const int sizes[] { 512, 1, 7, 333, 64, 40000, 129 };
    for (int round = 0; round < 70; ++round)
    {
        // New values for everything, every block: ramps, filter updates, stage switches.
        ChainInputs in;
        auto& p = in.params;
        p.bypassOn = round % 11 == 10 ? 1.0f : 0.0f;
        p.inputGain = -24.0f + 48.0f * unit (rng);
        p.outputGain = -36.0f + 72.0f * unit (rng);
        p.headroom = unit (rng);
        p.trafoOn = unit (rng) > 0.5f ? 1.0f : 0.0f;
        p.wetPolarity = unit (rng) > 0.7f ? 1.0f : 0.0f;
        p.msDelayForPhase = 6.0f * unit (rng);
        p.globalMix = 100.0f * unit (rng);
        p.clipMode = (float) (round % 3);
        p.bassFrequency = 10.0f + 230.0f * unit (rng);
        p.bassAmplitude = 100.0f * unit (rng);
        p.bassDrive = 100.0f * unit (rng);
        p.bassDriveAmount = unit (rng);
        p.tol = 100.0f * unit (rng);
        p.mainDriveFrequency = 20.0f + 19980.0f * unit (rng);
        p.mainDriveQ = 100.0f * unit (rng);
        p.mainDriveSaturation = 100.0f * unit (rng);
        p.mainDriveAmount = unit (rng);
        in.settings.bassResoPostDrive = round % 2 == 0;
        in.settings.v3Enabled = round % 4 == 1;
        in.settings.hq = round % 9 >= 4; // on and off, some switches in the middle of a fade
        in.settings.match = round % 13 < 9; // on, gliding back, and on again from rest
        in.settings.grit = { 400.0f * unit (rng), 400.0f * unit (rng), 10.0f + 490.0f * unit (rng),
                             0.5f + 1.5f * unit (rng), 3.0f + 7.0f * unit (rng), 0.5f * unit (rng) };

        const int n = sizes[round % 7];
        const int channels = round % 5 == 0 ? 1 : (round % 5 == 1 ? 4 : 2);
        std::copy_n (material.left.begin(), n, l.begin());
        std::copy_n (material.right.begin(), n, r.begin());
        float* ch[] { l.data(), r.data(), c2.data(), c3.data() };

        ScopedAllocationCounter counter;
        chain.process (ch, channels, n, in, meters);
        allocations += counter.allocations();
        locks += counter.mutexLocks();
        ++blocks;
        matchMoved = matchMoved || meters.matchGainDb.load() != 0.0f;
    }

    EXPECT_EQ (allocations, 0);
    EXPECT_EQ (locks, 0);
    EXPECT_GT (chain.getStages().getFilterRedesignCount(), redesignsBefore + 100u); // the filters did update
    EXPECT_GT (chain.getPaths().getHqRoute().getStages().getFilterRedesignCount(), 100u); // so did the HQ route's
    EXPECT_EQ (meters.updateCount.load(), blocks + 10);                  // 10 blocks of 40000 split
    EXPECT_TRUE (matchMoved);                                            // the level match did work
}
} // namespace
} // namespace tolvar
