#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace tolvar
{
// The millisecond tick that widget animations, holds and gesture timeouts read. In the product
// it is JUCE's system tick; tests install their own source and step time explicitly, so fades
// and timeouts are checked tick by tick without sleeping. Message thread only.
class WidgetClock
{
public:
    using Source = std::function<juce::uint32()>;

    static juce::uint32 now() { return source() ? source()() : juce::Time::getMillisecondCounter(); }

    // Installs a test clock for the lifetime of the returned guard.
    class ScopedOverride
    {
    public:
        explicit ScopedOverride (Source s) : previous (std::exchange (source(), std::move (s))) {}
        ~ScopedOverride() { source() = std::move (previous); }

    private:
        Source previous;
        JUCE_DECLARE_NON_COPYABLE (ScopedOverride)
    };

    // True when deadline lies in the past or now, on a wrapping 32-bit tick.
    static bool hasPassed (juce::uint32 deadline, juce::uint32 time) { return (juce::int32) (time - deadline) >= 0; }

private:
    static Source& source()
    {
        static Source s;
        return s;
    }
};
} // namespace tolvar
