#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

namespace tolvar
{
// A short window after a preset load or slot switch in which parameter changes do not count as
// edits. Lock-free: raised on any thread, tested on the audio thread.
//
// Times are the 32-bit millisecond counter, compared by signed difference so the counter's wrap
// every 49.7 days never freezes the guard. A deadline further ahead than the window (plus slack
// for threads that read the clock a little apart) can only be a stale one seen across a wrap: it
// is neither active nor kept.
class DirtyGuard
{
public:
    static constexpr juce::uint32 windowMs = 200;
    static constexpr juce::uint32 maxAheadMs = windowMs + 1000;

    explicit DirtyGuard (juce::uint32 now = juce::Time::getMillisecondCounter()) noexcept : until (now) {}

    // Moves the deadline to now + window unless it already lies further ahead; never backwards.
    void raise (juce::uint32 now = juce::Time::getMillisecondCounter()) noexcept
    {
        const auto wanted = now + windowMs;
        auto current = until.load();

        while (shouldReplace (current, wanted, now) && ! until.compare_exchange_weak (current, wanted))
        {
        }
    }

    bool isActive (juce::uint32 now = juce::Time::getMillisecondCounter()) const noexcept
    {
        return isLive (until.load(), now);
    }

    juce::uint32 deadline() const noexcept { return until.load(); }

private:
    static bool isLive (juce::uint32 deadline, juce::uint32 now) noexcept
    {
        const auto ahead = deadline - now;
        return (juce::int32) ahead > 0 && ahead <= maxAheadMs;
    }

    static bool shouldReplace (juce::uint32 current, juce::uint32 wanted, juce::uint32 now) noexcept
    {
        return isLive (current, now) ? (juce::int32) (wanted - current) > 0 : current != wanted;
    }

    std::atomic<juce::uint32> until;
};
} // namespace tolvar
