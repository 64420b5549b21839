#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tolvar
{
// A short notice that a command changed something that is not on screen, such as the limiter mode
// while its panel is closed: a small card with a title and a value ("LIMITER  SAFE") that fades in,
// stays a moment and fades out. The owner places it by its centre; it never takes a click. Time is
// the WidgetClock's. Message thread only.
class CommandNotice : public juce::Component, private juce::Timer
{
public:
    static constexpr int fadeInMs = 100, holdMs = 1000, fadeOutMs = 300, tickMs = 16;

    CommandNotice();

    // Shows the notice centred at centre (in the parent), starting over if one is showing.
    void show (const juce::String& title, const juce::String& value, juce::Point<int> centre);

    // One 16 ms tick of the fades; the timer calls it, tests call it with a controlled clock.
    void step();

    bool isShowingNotice() const noexcept { return isVisible(); }
    juce::String getNoticeTitle() const { return title; }
    juce::String getNoticeValue() const { return value; }
    using juce::Timer::isTimerRunning;

    void paint (juce::Graphics&) override;

private:
    void timerCallback() override { step(); }

    juce::String title, value;
    juce::uint32 startMs = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CommandNotice)
};
} // namespace tolvar
