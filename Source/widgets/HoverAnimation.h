#pragma once

#include "widgets/WidgetClock.h"

#include <juce_gui_basics/juce_gui_basics.h>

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

// A HoverAnimation that runs itself: a 16 ms timer steps it on the WidgetClock and repaints the
// owner until the target is reached. The timer stops with the object.
class HoverAnimator : private juce::Timer
{
public:
    explicit HoverAnimator (juce::Component& ownerToRepaint) : owner (ownerToRepaint) {}

    void animateTo (float target)
    {
        animation.startTowards (target, WidgetClock::now());
        startTimer (HoverAnimation::stepIntervalMs);
    }

    // One step; the timer calls it, tests call it directly with a controlled clock.
    void advance()
    {
        if (animation.step (WidgetClock::now()))
            stopTimer();

        owner.repaint();
    }

    bool isAnimating() const { return isTimerRunning(); }
    float getValue() const noexcept { return animation.getValue(); }
    float getTarget() const noexcept { return animation.getTarget(); }

private:
    void timerCallback() override { advance(); }

    juce::Component& owner;
    HoverAnimation animation;
};

} // namespace tolvar
