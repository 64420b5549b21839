/*
 * A toggle button whose caption shows a gain read from a shared atomic, and whose click flips a
 * shared atomic flag. A timer polls both atomics every refreshMs. refresh() changes the caption
 * only when the flag or the gain rounded to a tenth changed, and changes the scheme and toggle
 * state only when the flag switched. Assistive technology sees a checkable toggle with a read-only
 * text value; pressing or toggling it clicks the button.
 */
#include "editor/MatchButton.h"

#include "editor/ColourSchemes.h"

#include <cmath>

namespace tolvar
{
namespace
{
// The gain as shown: to a tenth of a dB, never "-0.0".
float shownValue (float gainDb)
{
    // For example, 1.26 gives 13 and so 1.3, while -0.04 rounds to -0 and becomes 0.0.
    const auto tenths = std::round (gainDb * 10.0f);
    return tenths == 0.0f ? 0.0f : tenths / 10.0f;
}

juce::String decibelText (float gainDb)
{
    const auto value = shownValue (gainDb);
    // The magnitude has one decimal; the sign is prefixed separately below.
    const auto magnitude = juce::String (std::abs (value), 1);
    if (value < 0.0f)
        return juce::String (juce::CharPointer_UTF8 ("\xe2\x88\x92")) + magnitude + " dB"; // U+2212 minus
    // 1.3 reads "+1.3 dB" and 0 reads "0.0 dB", with no sign.
    return (value > 0.0f ? "+" : "") + magnitude + " dB";
}

class MatchButtonValue : public juce::AccessibilityTextValueInterface
{
public:
    explicit MatchButtonValue (const MatchButton& b) : button (b) {}
    bool isReadOnly() const override { return true; }
    void setValueAsString (const juce::String&) override {}
    juce::String getCurrentValueAsString() const override { return button.accessibleValue(); }

private:
    const MatchButton& button;
};

class MatchButtonAccessibilityHandler : public juce::AccessibilityHandler
{
public:
    explicit MatchButtonAccessibilityHandler (MatchButton& b)
        : juce::AccessibilityHandler (b, juce::AccessibilityRole::toggleButton,
                                      juce::AccessibilityActions()
                                          .addAction (juce::AccessibilityActionType::press, [&b] { b.triggerClick(); })
                                          .addAction (juce::AccessibilityActionType::toggle, [&b] { b.triggerClick(); }),
                                      { std::make_unique<MatchButtonValue> (b) }),
          button (b)
    {
    }

    juce::AccessibleState getCurrentState() const override
    {
        const auto state = juce::AccessibilityHandler::getCurrentState().withCheckable();
        // Checked only while the toggle is on.
        return button.getToggleState() ? state.withChecked() : state;
    }

private:
    MatchButton& button;
};
} // namespace

MatchButton::MatchButton (std::atomic<bool>& s, const std::atomic<float>& gain, const juce::Font& captionFont)
    : BarButton ("MATCH", captionFont), setting (s), gainDb (gain)
{
    setTitle ("MATCH");
    setFilledStyle();
    setDrawOutline (false);
    setCornerRadius (12.0f);
    setRoundedCorners (true, true, true, true);
    // A click does not toggle by itself; clicked() flips the setting and refresh() then sets the
    // toggle state.
    setClickingTogglesState (false);

    // The starting state comes straight from the atomics, so the first refresh changes nothing
    // unless they moved.
    shownOn = setting.load();
    shownGainDb = shownValue (gainDb.load());
    setToggleState (shownOn, juce::dontSendNotification);
    setButtonText (captionFor (shownOn, shownGainDb));
    applyScheme (*this, toggleScheme (shownOn));
    startTimer (refreshMs);
}

MatchButton::~MatchButton() { stopTimer(); }

juce::String MatchButton::captionFor (bool on, float gain)
{
    return on ? "MATCH " + decibelText (gain) : juce::String ("MATCH");
}

juce::String MatchButton::accessibleValue() const
{
    // The minus sign becomes an ASCII hyphen for assistive technology, giving "On, -1.3 dB".
    return shownOn ? "On, " + decibelText (shownGainDb).replace (juce::CharPointer_UTF8 ("\xe2\x88\x92"), "-") : juce::String ("Off");
}

void MatchButton::refresh()
{
    const auto on = setting.load();
    // While off the gain counts as 0, so gain changes while off cause no redraw.
    const auto gain = on ? shownValue (gainDb.load()) : 0.0f;
    if (on == shownOn && gain == shownGainDb)
        return;

    const auto switched = on != shownOn;
    shownOn = on;
    shownGainDb = gain;
    setButtonText (captionFor (on, gain));
    if (switched)
    {
        setToggleState (on, juce::dontSendNotification);
        applyScheme (*this, toggleScheme (on));
    }
}

void MatchButton::clicked()
{
    // Writes the shared atomic; refresh() then shows the new state without waiting for the timer.
    setting = ! setting.load();
    refresh();
}

std::unique_ptr<juce::AccessibilityHandler> MatchButton::createAccessibilityHandler()
{
    return std::make_unique<MatchButtonAccessibilityHandler> (*this);
}
} // namespace tolvar
