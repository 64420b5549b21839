#pragma once

// What a recording of the audio thread (CallSiteRecorder) may hold from inside the plug-in:
// nothing at all, except JUCE's own locks that every parameter change and every block take by
// design. They are uncontended unless another thread sends a notification of the same parameter
// at that moment, and they are named here by the function that takes each.

#include "CallSiteRecorder.h"

namespace tolvar::hosttest
{
struct AllowedLock
{
    const char* takenIn; // part of the name of the function that takes it
    const char* what;
};

inline constexpr AllowedLock allowedLocks[] {
    { "juce::AudioProcessorParameter::sendValueChangedMessageToListeners", "a parameter's listener lock" },
    { "juce::AudioProcessorValueTreeState::ParameterAdapter::parameterValueChanged",
      "the listener list lock of the value tree's adapter of a parameter" },
    { "juce::JuceVST3Component::processAudio", "the VST3 wrapper's callback lock around processBlock" },
    { "LV2PluginInstance::run", "the LV2 wrapper's callback lock around processBlock" },
};

// The function that took a lock: the first frame that is not part of JUCE's lock classes.
inline juce::String lockTaker (const CallSiteRecorder::Site& site)
{
    for (const auto& frame : site.frames)
    {
        const auto& f = frame.function;
        if (! (f.startsWith ("juce::CriticalSection::") || f.startsWith ("juce::GenericScopedLock")
               || f.startsWith ("juce::ListenerList<")))
            return f;
    }
    return {};
}

inline const AllowedLock* allowedLockAt (const CallSiteRecorder::Site& site)
{
    if (site.kind != testing::RealtimeCall::lock)
        return nullptr;
    const auto taker = lockTaker (site);
    for (const auto& allowed : allowedLocks)
        if (taker.contains (allowed.takenIn))
            return &allowed;
    return nullptr;
}

// The calls made inside the watched object that break the rules.
inline std::vector<const CallSiteRecorder::Site*> forbiddenCalls (const std::vector<CallSiteRecorder::Site>& sites)
{
    std::vector<const CallSiteRecorder::Site*> found;
    for (const auto& site : sites)
        if (site.insideWatched && allowedLockAt (site) == nullptr)
            found.push_back (&site);
    return found;
}
} // namespace tolvar::hosttest
