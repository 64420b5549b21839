#pragma once

#include <juce_core/juce_core.h>

namespace tolvar
{

// The hover amount of a button (0 = idle, 1 = fully hovered), eased with smoothstep from where it is
// towards a target over 150 ms. The owner starts it and steps it from a 16 ms timer; times are the
// WidgetClock's wrapping millisecond tick.
class HoverAnimation
{
public:
    static constexpr int durationMs = 150;
    static constexpr int stepIntervalMs = 16;

    void startTowards (float target, juce::uint32 nowMs)
    {
        from = value;
        to = juce::jlimit (0.0f, 1.0f, target);
        startMs = nowMs;
    }

    // Moves the amount to its place at nowMs; answers true once the target is reached.
    bool step (juce::uint32 nowMs)
    {
        const auto elapsed = static_cast<float> (nowMs - startMs);
        const float t = juce::jlimit (0.0f, 1.0f, elapsed / static_cast<float> (durationMs));
        value = from + (to - from) * t * t * (3.0f - 2.0f * t);
        return t >= 1.0f;
    }

    float getValue() const noexcept { return value; }
    float getTarget() const noexcept { return to; }

private:
    float value = 0.0f, from = 0.0f, to = 0.0f;
    juce::uint32 startMs = 0;
};

} // namespace tolvar
