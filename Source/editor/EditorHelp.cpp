// The hover help over every control, and the notice a command shows when what it changed is not on
// screen.

#include "editor/TolvarAudioProcessorEditor.h"

#include "editor/ControlHelp.h"
#include "editor/EditorLayout.h"

namespace tolvar
{
namespace
{
using ValueText = std::function<juce::String()>;

// The lambda holds a reference to the slider, so the slider must outlive the help entry. It reads
// the value at hover time and formats it with the slider's own text conversion.
ValueText sliderValue (juce::Slider& slider)
{
    return [&slider] { return slider.getTextFromValue (slider.getValue()); };
}

// isOn is moved into the lambda and called each time the value text is built, so the text always
// follows the current state.
ValueText onOff (std::function<bool()> isOn)
{
    return [isOn = std::move (isOn)] { return juce::String (isOn() ? "On" : "Off"); };
}

ValueText toggleOf (juce::Button& button)
{
    return onOff ([&button] { return button.getToggleState(); });
}

// "PH 180" reads as "180°".
juce::String polarityDegrees (const juce::String& buttonText)
{
    // Keeps only the text after the first space and appends the degree sign. A text with no space
    // yields the sign alone.
    return buttonText.fromFirstOccurrenceOf (" ", false, false) + juce::String::fromUTF8 ("\xc2\xb0");
}
} // namespace

void TolvarAudioProcessorEditor::addHoverHelp()
{
    // Both are added hidden; they are shown only while help or a notice is needed.
    surface.addChildComponent (hoverHelp);
    surface.addChildComponent (commandNotice);
    hoverHelp.watch (surface);
    addKeyListener (&hoverHelp); // keys while the editor itself has the focus
    // Never over an open dialog, preset list or state menu.
    hoverHelp.isBlocked = [this] { return getOpenDialog() != nullptr || isPresetListOpen() || stateMenuCallout != nullptr; };

    // The lambdas below capture this reference, so they read the live settings whenever help is
    // shown.
    auto& settings = processor.settings;
    // Each entry pairs a control with a reader of its current value. Entries given {} have no
    // value to show.
    std::vector<std::pair<juce::Component*, ValueText>> helped {
        { &presetDisplay, [this] { return presetDisplay.getButtonText().trim(); } },
        { &previousButton, {} },
        { &nextButton, {} },
        { &slotAButton, [this] { return juce::String (slotAButton.isActive() ? "Active" : ""); } },
        { &slotBButton, [this] { return juce::String (slotBButton.isActive() ? "Active" : ""); } },
        { &plusButton, {} },
        { &bypassButton, toggleOf (bypassButton) },
        { &matchButton, [&settings = processor.settings, this] {
              // With match on, the value is the button text after its first space, as in
              // polarityDegrees; with match off it is "Off".
              return settings.match.load() ? matchButton.getButtonText().fromFirstOccurrenceOf (" ", false, false) : juce::String ("Off");
          } },
        { &logoHitbox, {} },
        { &meter, {} },
        { &lowDriveFader, sliderValue (lowDriveFader) },
        { &hiDriveFader, sliderValue (hiDriveFader) },
        { &mixKnob, sliderValue (mixKnob) },
        { &zoomControl, [this] { return juce::String (zoom.level()) + " %"; } },
        { &manualButton, {} },
        { &websiteButton, {} },
        { &shortcutsButton, toggleOf (shortcutsButton) },
        { &advancedTabs.getTab (1), {} },
        { &tuningTabs.getTab (0), {} },
        { &limiterModeButton, [this] { return limiterModeButton.getButtonText(); } },
        { &trafoButton, toggleOf (trafoButton) },
        { &polarityButton, [this] { return polarityDegrees (polarityButton.getButtonText()); } },
        { &delayControl, [this] { return MsDelayForPhaseControl::textFor (delayControl.getShownValue()); } },
        { &resoOrderButton, [&settings] { return juce::String (settings.bassResoPostDrive.load() ? "After drive" : "Before drive"); } },
        { &v3Button, onOff ([&settings] { return settings.v3Enabled.load(); }) },
        { &hqButton, onOff ([&settings] { return settings.hq.load(); }) },
    };
    // The knob groups are appended after the fixed controls, each knob showing its own slider
    // value.
    for (auto& knob : knobs)
        helped.push_back ({ &knob, sliderValue (knob) });
    for (auto& knob : tuningKnobs)
        helped.push_back ({ &knob, sliderValue (knob) });

    for (auto& [component, value] : helped)
    {
        // Help text is found by the control's title, so each title here must have an entry under
        // that exact text.
        const auto* text = help::forTitle (component->getTitle());
        jassert (text != nullptr); // every control says what it does
        // A release build skips a control without help text instead of failing, so that control
        // simply gets no hover help.
        if (text != nullptr)
            hoverHelp.add (*component, { text->name, text->description, std::move (value) });
    }
}

// The limiter mode changed by its key while its panel is closed: a notice says what it is now.
void TolvarAudioProcessorEditor::showLimiterModeNotice()
{
    // When the advanced panel is visible, its limiter mode button already shows the new mode, so
    // no notice is needed.
    if (! advancedPanel.isVisible())
        commandNotice.show ("LIMITER", limiterModeButton.getButtonText(), layout::commandNoticeCentre);
}
} // namespace tolvar
