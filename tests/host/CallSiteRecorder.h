#pragma once

// Where the calls that real-time code must never make (support/RealtimeCalls.h) happen on one
// thread: the call stack of each, one entry per distinct stack and kind with a count, kept in
// storage reserved beforehand so that recording allocates nothing. A stack that passes through
// the watched shared object (a plug-in the host loaded) is told apart from the others, which are
// the host's own: that is how calls made inside the plug-in's processing are counted apart from
// what the hosting code around it does.

#include "support/RealtimeCalls.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace tolvar::hosttest
{
class CallSiteRecorder : private testing::RealtimeCallObserver
{
public:
    // watchedFile: the full path of a shared object this process has already loaded.
    explicit CallSiteRecorder (const juce::File& watchedFile);
    ~CallSiteRecorder() override;

    // False when the watched object is not loaded (nothing could be told apart).
    bool watchesLoadedObject() const noexcept { return ! watched.empty(); }

    // On the thread to record, around what is recorded. Neither allocates.
    void start() noexcept;
    void stop() noexcept;

    struct Frame
    {
        juce::String function; // demangled, or ?? where the object has no symbol for it
        juce::String object;   // file name of the executable or library
    };

    struct Site
    {
        testing::RealtimeCall kind;
        long count = 0;
        bool insideWatched = false; // a frame of the watched object is on the stack (or the stack was too deep to tell)
        std::vector<Frame> frames;  // innermost first, starting at the caller of the interposed function
    };

    // Every site recorded, symbolised. Call after stop, with the recording thread at rest.
    std::vector<Site> sites() const;
    // Calls that found the table full and could not be kept (each still counts in the thread's tally).
    long overflow() const noexcept { return lostCalls; }

private:
    static constexpr int maxDepth = 48;

    struct Entry
    {
        std::uint64_t hash = 0; // 0: empty
        testing::RealtimeCall kind {};
        int depth = 0;
        long count = 0;
        bool insideWatched = false;
        void* frames[maxDepth] {};
    };

    struct Range
    {
        std::uintptr_t begin, end;
    };

    void observe (testing::RealtimeCall) noexcept override;
    bool isWatched (const void* address) const noexcept;

    std::vector<Range> watched;
    std::vector<Entry> table;
    long lostCalls = 0;
    testing::ThreadCalls* recordingThread = nullptr;
    bool wasCounting = false;
};

juce::String describe (const CallSiteRecorder::Site&, int maxFrames = 8);
} // namespace tolvar::hosttest
