#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

namespace tolvar
{
// A deadline on the wrapping 32-bit millisecond tick that only ever moves forwards. Guard windows
// and click blocks use it: "until then, ignore this". Lock-free: it may be moved on one thread and
// tested on another (the audio thread included).
//
// Ticks are compared by signed difference, so the counter's wrap every 49.7 days never freezes a
// deadline. A deadline further ahead than the longest window it is ever moved by (plus slack for
// threads that read the clock a little apart) can only be a stale one seen across a wrap: it is
// neither active nor kept.
class TickDeadline
{
public:
    static constexpr juce::uint32 slackMs = 1000;

    TickDeadline (juce::uint32 longestWindowMs, juce::uint32 now) noexcept
        : maxAheadMs (longestWindowMs + slackMs), until (now)
    {
    }

    // Moves the deadline to now + windowMs unless it already lies further ahead.
    void extend (juce::uint32 now, juce::uint32 windowMs) noexcept
    {
        const auto wanted = now + windowMs;
        auto current = until.load();

        while (shouldReplace (current, wanted, now) && ! until.compare_exchange_weak (current, wanted))
        {
        }
    }

    // True while now lies before the deadline.
    bool isActive (juce::uint32 now) const noexcept { return isLive (until.load(), now); }

    juce::uint32 deadline() const noexcept { return until.load(); }

private:
    bool isLive (juce::uint32 deadlineTick, juce::uint32 now) const noexcept
    {
        const auto ahead = deadlineTick - now;
        return (juce::int32) ahead > 0 && ahead <= maxAheadMs;
    }

    bool shouldReplace (juce::uint32 current, juce::uint32 wanted, juce::uint32 now) const noexcept
    {
        return isLive (current, now) ? (juce::int32) (wanted - current) > 0 : current != wanted;
    }

    const juce::uint32 maxAheadMs;
    std::atomic<juce::uint32> until;
};
} // namespace tolvar
