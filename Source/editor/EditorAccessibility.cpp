// What assistive technology and keyboard users find in the editor: every control named after its
// caption, and the keyboard focus moving through the controls in the order they are laid out.

#include "editor/TolvarAudioProcessorEditor.h"

namespace tolvar
{
using namespace controls;

// Only sets properties on child components, so it must run after they exist. The titles here are
// the same strings the help table uses as keys, for example "BYP" and "POLARITY".
void TolvarAudioProcessorEditor::addAccessibilityTitles()
{
    setTitle ("Tolvar");
    // As a keyboard focus container, the editor moves focus between its children by the explicit
    // focus order given below rather than by their position.
    setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);

    // Titles come from mainKnobs, so the two knobs captioned MIX are told apart as LOW MIX and HI
    // MIX.
    for (const auto& spec : mainKnobs)
        knobs[(size_t) spec.knob].setTitle (spec.title);
    // Input and headroom belong to the advanced panel and are not in mainKnobs, so they are titled
    // by hand.
    knobs[input].setTitle ("INPUT");
    knobs[headroom].setTitle ("HEADROOM");
    mixKnob.setTitle ("GLOBAL MIX");
    // This loop relies on tuningKnobs having no more entries than tuningSpecs, which has six.
    for (size_t i = 0; i < tuningKnobs.size(); ++i)
        tuningKnobs[i].setTitle (tuningSpecs[i].title);
    lowDriveFader.setTitle ("LOW DRIVE");
    hiDriveFader.setTitle ("HI DRIVE");

    previousButton.setTitle ("PREVIOUS PRESET");
    presetDisplay.setTitle ("PRESET");
    nextButton.setTitle ("NEXT PRESET");
    slotAButton.setTitle ("SLOT A");
    slotBButton.setTitle ("SLOT B");
    plusButton.setTitle ("ADVANCED");
    bypassButton.setTitle ("BYP");
    manualButton.setTitle ("MANUAL");
    websiteButton.setTitle ("WEBSITE");
    shortcutsButton.setTitle ("SHORTCUTS");
    trafoButton.setTitle ("TRAFO");
    limiterModeButton.setTitle ("LIMITER MODE");
    polarityButton.setTitle ("POLARITY");
    resoOrderButton.setTitle ("RESO ORDER");
    v3Button.setTitle ("V3");
    hqButton.setTitle ("HQ");
    // Tab 1 of the advanced panel leads to tuning, and tab 0 of the tuning panel leads back; each
    // gets the title of the panel it opens.
    advancedTabs.getTab (1).setTitle ("TUNING TAB");
    tuningTabs.getTab (0).setTitle ("ADVANCED TAB");
    delayControl.setTitle ("DELAY");
    logoHitbox.setTitle ("LINKS");
    meter.setTitle ("OUTPUT LEVEL");
    // Each panel groups its own controls for accessibility while the editor's order still decides
    // where the keyboard focus goes.
    for (auto* panel : { &advancedPanel, &tuningPanel, &linksPanel })
        panel->setFocusContainerType (juce::Component::FocusContainerType::focusContainer);
    advancedPanel.setTitle ("ADVANCED PANEL");
    tuningPanel.setTitle ("TUNING PANEL");
    advancedTabs.setTitle ("ADVANCED PANEL TABS");
    tuningTabs.setTitle ("TUNING PANEL TABS");
    linksPanel.setTitle ("LINKS PANEL");

    // Overlays and captions are decoration: the controls carry the names.
    for (juce::Component* decoration : { (juce::Component*) &bypassOverlay, (juce::Component*) &presetFlashOverlay,
                                         (juce::Component*) &buttonFlashOverlay, (juce::Component*) &clickAwayOverlay })
        decoration->setAccessible (false);
    // Captions are hidden so assistive technology reads each name once, from the control's title.
    for (auto& label : knobLabels) label.setAccessible (false);
    for (auto& label : faderLabels) label.setAccessible (false);
    for (auto& label : advancedLabels) label.setAccessible (false);
    for (auto& label : tuningLabels) label.setAccessible (false);

    // Layout order: the top bar left to right, the main surface column by column, then the panels.
    juce::Component* const order[] {
        &previousButton, &presetDisplay, &nextButton, &slotAButton, &slotBButton, &plusButton, &bypassButton,
        &knobs[reso], &knobs[grit], &knobs[lowMix], &knobs[freqLow], &lowDriveFader, &knobs[out], &matchButton,
        &knobs[freqHi], &hiDriveFader, &knobs[width], &knobs[hiMix],
        &advancedPanel, &tuningPanel, &linksPanel,
        &advancedTabs, &tuningTabs, &limiterModeButton, &trafoButton, &polarityButton, &delayControl, &knobs[input], &knobs[headroom], &mixKnob,
        &resoOrderButton, &v3Button, &hqButton,
        &tuningKnobs[0], &tuningKnobs[1], &tuningKnobs[2], &tuningKnobs[3], &tuningKnobs[4], &tuningKnobs[5],
        &zoomControl, &manualButton, &websiteButton, &shortcutsButton,
    };
    // Positions start at 1 because JUCE treats an explicit order of 0 as none. The previous-preset
    // button gets 1, and the last entry, shortcuts, gets 43.
    int position = 1;
    for (auto* component : order)
        component->setExplicitFocusOrder (position++);

    // The rotary knobs and faders are opted in here so that the focus order above can land on
    // them.
    for (auto& knob : knobs) knob.setWantsKeyboardFocus (true);
    for (auto& knob : tuningKnobs) knob.setWantsKeyboardFocus (true);
    mixKnob.setWantsKeyboardFocus (true);
    lowDriveFader.setWantsKeyboardFocus (true);
    hiDriveFader.setWantsKeyboardFocus (true);
}
} // namespace tolvar
