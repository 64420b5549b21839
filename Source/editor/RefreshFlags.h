#pragma once

#include <atomic>

namespace tolvar
{
// What changed since the editor last refreshed. Parameter listeners set these on whichever thread
// changed a parameter (the audio thread under automation); the message thread reads and clears
// them with an exchange. Several changes before a refresh collapse into one; the bypass overlay
// follows the last bypass value.
struct RefreshFlags
{
    std::atomic<bool> presetLabelStale { false };
    std::atomic<bool> bypassChanged { false };
    std::atomic<bool> trafoPolarityChanged { false };
    std::atomic<bool> limiterModeChanged { false };
    std::atomic<bool> bypassValue { false };
    // A tracked parameter changed: the active slot's dirty flag may have changed with it.
    std::atomic<bool> trackedChanged { false };
    // Anything above is waiting for the message thread.
    std::atomic<bool> pending { false };

    static_assert (std::atomic<bool>::is_always_lock_free);
};
} // namespace tolvar
