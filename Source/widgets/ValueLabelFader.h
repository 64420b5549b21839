#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace tolvar
{
// Turns a label into a temporary value display for a slider: while the slider is dragged the label shows
// its value; after release the value stays for a while, fades out, and the label's resting text fades
// back in (or the label hides). Not a component: a timer-driven controller over a slider and a label
// that both belong to someone else. Message thread only.
class ValueLabelFader : private juce::Timer
{
public:
    enum class State
    {
        hidden,          // label invisible at rest
        resting,         // resting text shown
        valueFadingIn,
        valueShown,      // while dragging
        valueHeld,       // after release
        valueFadingOut,
        restingFadingIn
    };

    static constexpr int tickMs = 16;
    static constexpr int valueFadeInMs = 50;
    static constexpr int defaultFadeMs = 150;

    ValueLabelFader (juce::Slider& slider, juce::Label& label, std::function<juce::String()> valueText,
                     bool showIdleText, juce::String idleText, double holdSeconds, double fadeSeconds);
    ~ValueLabelFader() override;

    void setLabelFont (juce::Font newFont, juce::Colour newColour);

    // One 16 ms step of the fades and the hold; the timer calls it, tests call it with a controlled clock.
    void step();

    State getState() const noexcept { return state; }
    bool isShowingValue() const noexcept { return active; }
    int getHoldMs() const noexcept { return holdMs; }
    int getFadeMs() const noexcept { return fadeMs; }
    using juce::Timer::isTimerRunning;

private:
    void timerCallback() override { step(); }
    void dragStarted();
    void valueChanged();
    void dragEnded();
    float progress (int lengthMs) const;
    void enter (State newState);
    juce::String currentValueText() const;

    juce::Component::SafePointer<juce::Slider> slider;
    juce::Component::SafePointer<juce::Label> label;
    std::function<juce::String()> valueText;
    const bool showIdleText;
    const juce::String idleText;
    const int holdMs;
    const int fadeMs;

    juce::Colour textColour { juce::Colours::white };
    juce::Font font;

    std::function<void()> previousOnValueChange, previousOnDragStart, previousOnDragEnd;
    State state = State::hidden;
    juce::uint32 stateStartMs = 0;
    bool active = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ValueLabelFader)
};
} // namespace tolvar
