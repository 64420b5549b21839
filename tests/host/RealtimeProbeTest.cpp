// The recording that proves the plug-ins real-time safe catches each kind of forbidden call made
// on the audio thread inside a shared object loaded with dlopen, names the function that made it,
// and does not blame the object for the host's own calls: so a clean recording means something.

#include "RealtimeVerdict.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <thread>

namespace tolvar::hosttest
{
namespace
{
using testing::RealtimeCall;

void* volatile hostBlock = nullptr; // a store the optimiser keeps

struct Fault
{
    const char* function;
    RealtimeCall kind;
};

std::ostream& operator<< (std::ostream& os, const Fault& f) { return os << f.function; }

const Fault faults[] {
    { "tolvarFaultMalloc", RealtimeCall::allocation },   { "tolvarFaultOperatorNew", RealtimeCall::allocation },
    { "tolvarFaultRealloc", RealtimeCall::allocation },  { "tolvarFaultMutex", RealtimeCall::lock },
    { "tolvarFaultConditionWait", RealtimeCall::wait }, { "tolvarFaultSleep", RealtimeCall::sleep },
    { "tolvarFaultWrite", RealtimeCall::write },
};

class FaultyObject : public ::testing::Test
{
protected:
    void SetUp() override
    {
        handle = dlopen (TOLVAR_REALTIME_FAULTS, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE (handle, nullptr) << dlerror();
    }

    void TearDown() override
    {
        if (handle != nullptr)
            dlclose (handle);
    }

    using Function = void (*)();

    Function function (const char* name) const { return reinterpret_cast<Function> (dlsym (handle, name)); }

    // Records `work` on a thread of its own, as the host test records its audio thread; the
    // thread's own tally of the kind comes back in `tallied`.
    static std::vector<CallSiteRecorder::Site> record (std::function<void()> work, RealtimeCall kind = {},
                                                       long* tallied = nullptr)
    {
        CallSiteRecorder recorder { juce::File (TOLVAR_REALTIME_FAULTS) };
        EXPECT_TRUE (recorder.watchesLoadedObject());
        std::thread audio ([&] {
            const testing::ScopedAllocationCounter counter;
            recorder.start();
            work();
            recorder.stop();
            if (tallied != nullptr)
                *tallied = counter.since (kind);
        });
        audio.join();
        return recorder.sites();
    }

    void* handle = nullptr;
};

class EachFault : public FaultyObject, public ::testing::WithParamInterface<Fault>
{
};

TEST_P (EachFault, IsCaughtInsideTheObjectAndNamed)
{
    const auto fault = GetParam();
    auto* faulty = function (fault.function);
    ASSERT_NE (faulty, nullptr);

    long tallied = 0;
    const auto sites = record (faulty, fault.kind, &tallied);
    EXPECT_GE (tallied, 1) << "the thread's tally missed it";

    const auto forbidden = forbiddenCalls (sites);
    ASSERT_FALSE (forbidden.empty()) << "a recording with a deliberate fault passed";
    const auto named = std::any_of (forbidden.begin(), forbidden.end(), [&] (const CallSiteRecorder::Site* site) {
        return site->kind == fault.kind && ! site->frames.empty()
               && site->frames.front().object == juce::File (TOLVAR_REALTIME_FAULTS).getFileName()
               && std::any_of (site->frames.begin(), site->frames.begin() + std::min<size_t> (4, site->frames.size()),
                               [&] (const auto& frame) { return frame.function == fault.function; });
    });
    juce::String all;
    for (const auto& site : sites)
        all << describe (site) << "\n";
    EXPECT_TRUE (named) << "no " << testing::nameOf (fault.kind) << " site naming " << fault.function << " in\n" << all;
}

std::string faultName (const ::testing::TestParamInfo<Fault>& f) { return f.param.function; }

INSTANTIATE_TEST_SUITE_P (Faults, EachFault, ::testing::ValuesIn (faults), faultName);

TEST_F (FaultyObject, TheHostsOwnCallsAreRecordedButNotBlamedOnTheObject)
{
    auto* clean = function ("tolvarFaultNone");
    ASSERT_NE (clean, nullptr);
    const auto sites = record ([clean] {
        clean();
        hostBlock = std::malloc (100); // the host's code, not the object's
        std::free (hostBlock);
    });

    EXPECT_TRUE (forbiddenCalls (sites).empty());
    EXPECT_TRUE (std::any_of (sites.begin(), sites.end(), [] (const auto& site) {
        return site.kind == RealtimeCall::allocation && ! site.insideWatched;
    })) << "the host's allocation was not seen at all";
}

TEST_F (FaultyObject, NothingIsRecordedOnOtherThreadsOrBeforeTheStart)
{
    CallSiteRecorder recorder { juce::File (TOLVAR_REALTIME_FAULTS) };
    auto* faulty = function ("tolvarFaultMalloc");
    ASSERT_NE (faulty, nullptr);
    std::thread audio ([&] {
        faulty(); // before the start
        recorder.start();
        std::thread other (faulty); // another thread while recording
        other.join();
        recorder.stop();
        faulty(); // after the stop
    });
    audio.join();

    const auto sites = recorder.sites();
    // Starting and joining a thread allocates in the host's code; the object's calls were all elsewhere.
    EXPECT_TRUE (forbiddenCalls (sites).empty());
}
} // namespace
} // namespace tolvar::hosttest
