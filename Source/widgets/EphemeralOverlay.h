#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tolvar
{
// A translucent shape laid over other components for a moment: it fades in, optionally stays at its
// peak, fades out and hides itself, optionally repeating. Used for button and preset flashes and for
// dimming the editor while bypassed. Never takes mouse clicks. Its opacity is the component's alpha.
// Time advances a fixed 1/60 s per 16 ms tick. Message thread only.
class EphemeralOverlay : public juce::Component, private juce::Timer
{
public:
    static constexpr int tickMs = 16;

    EphemeralOverlay();
    ~EphemeralOverlay() override;

    // Fades in from 0 to peakAlpha and out again, pulses times; with holdAtPeak it stops at the peak.
    void flash (float peakAlpha, int fadeInMs, int fadeOutMs, int pulses, bool holdAtPeak);

    // Fades from the current opacity to targetAlpha and stays there (shown).
    void holdAt (float targetAlpha, int riseMs);

    // Fades from the current opacity to 0 and hides; hides at once when nothing is showing.
    void fadeOutAndHide (int fallMs);

    // One 16 ms tick of the current fade; the timer calls it, tests call it directly.
    void step();

    void setFillColour (juce::Colour newColour);
    void setCornerRadius (float radius);
    void setRoundedCorners (bool topLeft, bool topRight, bool bottomLeft, bool bottomRight);
    void setUsePanelStyle (bool shouldUsePanel);

    bool isFadingOut() const noexcept { return fadingOut; }
    int getPulsesLeft() const noexcept { return pulsesLeft; }
    using juce::Timer::isTimerRunning;

    void paint (juce::Graphics&) override;

private:
    void timerCallback() override { step(); }
    void startFade (bool outwards, float fromAlpha);
    void finishFadeIn();
    void finishFadeOut();
    float fadeProgress (int lengthMs) const;

    bool holdAtPeak = false;
    int fadeInMs = 50;
    int fadeOutMs = 300;
    float peakAlpha = 0.2f;
    float startAlpha = 0.0f;
    int elapsedTicks = 0;
    bool fadingOut = false;
    int pulsesLeft = 0;
    float cornerRadius = 12.0f;
    bool roundedCorners[4] { true, true, true, true };
    bool usePanelStyle = false;
    juce::Colour colour { 0x33ffffff };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EphemeralOverlay)
};
} // namespace tolvar
