#pragma once

#include "core/TickDeadline.h"

namespace tolvar
{
// A short window after a preset load or slot switch in which parameter changes do not count as
// edits. Lock-free: raised on any thread, tested on the audio thread.
class DirtyGuard
{
public:
    static constexpr juce::uint32 windowMs = 200;
    static constexpr juce::uint32 maxAheadMs = windowMs + TickDeadline::slackMs;

    explicit DirtyGuard (juce::uint32 now = juce::Time::getMillisecondCounter()) noexcept : until (windowMs, now) {}

    // Moves the deadline to now + window unless it already lies further ahead; never backwards.
    void raise (juce::uint32 now = juce::Time::getMillisecondCounter()) noexcept { until.extend (now, windowMs); }

    bool isActive (juce::uint32 now = juce::Time::getMillisecondCounter()) const noexcept { return until.isActive (now); }

    juce::uint32 deadline() const noexcept { return until.deadline(); }

private:
    TickDeadline until;
};
} // namespace tolvar
