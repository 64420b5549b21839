#pragma once

#include "widgets/BarButton.h"

#include <atomic>

namespace tolvar
{
// MATCH on the main view: a click switches the level match, and while it is on the button shows
// the match gain ("MATCH -6.2 dB", with a true minus sign), in the look of the editor's toggles
// (graphite off, purple on). It follows the setting and the gain on its own timer, ten times a
// second, whoever changed them (a click, a host restoring its state), and repaints only when what
// it shows changes. Message thread only; the setting and the gain are atomics the audio thread
// shares.
class MatchButton : public BarButton, private juce::Timer
{
public:
    static constexpr int refreshMs = 100;

    // setting and gainDb must outlive the button.
    MatchButton (std::atomic<bool>& setting, const std::atomic<float>& gainDb, const juce::Font& captionFont);
    ~MatchButton() override;

    // Reads the setting and the gain and shows them; the timer calls it, tests may call it.
    void refresh();

    // The caption for a state: "MATCH" while off, the gain to a tenth of a dB while on.
    static juce::String captionFor (bool on, float gainDb);

    // What assistive technology reads as the value: "Off", or "On, -6.2 dB".
    juce::String accessibleValue() const;

    using juce::Timer::getTimerInterval;

protected:
    void clicked() override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

private:
    void timerCallback() override { refresh(); }

    std::atomic<bool>& setting;
    const std::atomic<float>& gainDb;
    bool shownOn = false;
    float shownGainDb = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MatchButton)
};
} // namespace tolvar
