#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace tolvar
{
// The small numeric box for the wet-path delay in milliseconds (0 to 6 ms, shown as "1.25ms"). Dragged
// vertically or turned with the wheel, reset to 0 by double-click, Alt-click or Ctrl-click (Cmd-click
// on macOS). It reaches the parameter only through four callbacks and polls the value, so automation
// and preset loads show up.
// Message thread only.
class MsDelayForPhaseControl : public juce::Component, private juce::Timer
{
public:
    static constexpr float maxMs = 6.0f;
    static constexpr int tickMs = 16;
    static constexpr int hoverAnimationMs = 150;
    static constexpr int pollIntervalMs = 32;

    MsDelayForPhaseControl();
    ~MsDelayForPhaseControl() override;

    void setCallbacks (std::function<float()> getValue, std::function<void (float)> setValue,
                       std::function<void()> beginGesture, std::function<void()> endGesture);

    // Clamped to 0..6 ms and rounded to the 0.01 ms the box shows; not-a-number becomes 0.
    static float quantise (float ms);
    static juce::String textFor (float ms);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    bool hitTest (int x, int y) override;
    void paint (juce::Graphics&) override;

    // One 16 ms tick: hover animation, wheel-gesture timeout, value polling. The timer calls it; tests
    // call it with a controlled clock.
    void step();

    float getShownValue() const noexcept { return value; }
    // Sets the value as one change gesture (assistive technology's way of setting it).
    void setValueAsGesture (float ms);
    bool isDragging() const noexcept { return dragging; }
    bool hasOpenWheelGesture() const noexcept { return wheelGesture; }
    float getHoverAmount() const noexcept { return hover; }
    using juce::Timer::isTimerRunning;

    int normalPixels = 750;
    int finePixels = 6000;
    int wheelGestureTimeoutMs = 250;

private:
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;
    void timerCallback() override { step(); }
    void setQuantisedValue (float ms);
    void resetToZero();
    void animateHoverTo (float target);
    void closeWheelGesture();
    void callBegin() const { if (beginGesture) beginGesture(); }
    void callEnd() const { if (endGesture) endGesture(); }

    std::function<float()> getValue;
    std::function<void (float)> setValue;
    std::function<void()> beginGesture, endGesture;

    float value = 0.0f;
    bool dragging = false;
    float hover = 0.0f, hoverFrom = 0.0f, hoverTo = 0.0f;
    juce::uint32 hoverStartMs = 0;
    bool hoverAnimating = false;
    float dragStartValue = 0.0f;
    int dragStartY = 0;
    int dragPixels = 750;
    bool wheelGesture = false;
    juce::uint32 lastWheelMs = 0;
    int wheelPixels = 750;
    float fineWheelPosition = 0.0f; // unrounded position of a Shift-wheel gesture
    juce::uint32 lastPollMs = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MsDelayForPhaseControl)
};
} // namespace tolvar
