// The knobs, faders and side-panel buttons of the editor and what each of them drives.

#include "editor/TolvarAudioProcessorEditor.h"

#include "core/PluginInfo.h"
#include "editor/ColourSchemes.h"
#include "widgets/EmbeddedFonts.h"

namespace tolvar
{
using namespace controls;

namespace
{
// Sets the shown decimals and suffix on the slider and copies the same choice into its
// "integerDisplay", "percentDisplay" and "decimals" properties, which are read from the component
// rather than the slider. Only the ratio format takes its suffix from the spec; the others use a
// fixed one. Percent and hertz set no "decimals" property, and ValueFormat::none leaves the knob
// exactly as it was.
void applyFormat (InteractiveSlider& knob, const KnobSpec& spec)
{
    auto& props = knob.getProperties();
    switch (spec.format)
    {
        case ValueFormat::percent:
            knob.setNumDecimalPlacesToDisplay (0);
            knob.setTextValueSuffix ("%");
            props.set ("integerDisplay", true);
            props.set ("percentDisplay", true);
            break;
        case ValueFormat::hertz:
            knob.setNumDecimalPlacesToDisplay (0);
            knob.setTextValueSuffix (" Hz");
            props.set ("integerDisplay", true);
            props.set ("percentDisplay", false);
            break;
        case ValueFormat::decibels:
            knob.setNumDecimalPlacesToDisplay (1);
            knob.setTextValueSuffix (" dB");
            props.set ("integerDisplay", false);
            props.set ("percentDisplay", false);
            props.set ("decimals", 1);
            break;
        case ValueFormat::ratio:
            knob.setNumDecimalPlacesToDisplay (2);
            knob.setTextValueSuffix (spec.suffix);
            props.set ("integerDisplay", false);
            props.set ("percentDisplay", false);
            props.set ("decimals", 2);
            break;
        case ValueFormat::none:
            break;
    }
}

// Every caption is centred. With ignoresClicks, neither the label nor its children take the mouse,
// so a click on a caption reaches whatever lies beneath it. Only the tuning captions pass false
// and keep their clicks.
void styleCaption (juce::Label& label, const juce::String& text, juce::Font font, juce::Colour colour,
                   bool ignoresClicks)
{
    label.setText (text, juce::dontSendNotification);
    label.setFont (font);
    label.setColour (juce::Label::textColourId, colour);
    label.setJustificationType (juce::Justification::centred);
    if (ignoresClicks)
        label.setInterceptsMouseClicks (false, false);
}

// The fader readout: the value to the nearest whole number, halves to the even one ("38%").
juce::String faderValueText (const juce::Slider& fader)
{
    // The cast to int comes after the rounding, so 38.5 reads "38%" and 39.5 reads "40%", rather
    // than being cut down.
    return juce::String ((int) std::nearbyint (fader.getValue())) + "%";
}
} // namespace

//==============================================================================
void TolvarAudioProcessorEditor::setUpKnob (InteractiveSlider& knob, juce::Component& parent, int specIndex)
{
    // A negative specIndex picks the mix knob's spec (addMainControls passes -1 for mixKnob). Any
    // other value indexes knobSpecs.
    const auto& spec = specIndex < 0 ? mixKnobSpec : knobSpecs[specIndex];
    parent.addAndMakeVisible (knob);
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    knob.getProperties().set ("knob_type", spec.knobType);
    knob.valueFontHeight = spec.valueFontHeight;
    knob.setColour (juce::Slider::textBoxTextColourId, juce::Colour (spec.valueColour));
    // Only the mix knob gets a range here: 0 to 100 in steps of 0.01. The other knobs are given
    // none in this method.
    if (&knob == &mixKnob)
        knob.setRange (0.0, 100.0, 0.01);
    applyFormat (knob, spec);
    // This comes after setRange because the slider's default range of 0 to 10 would clamp 100 down
    // to 10. The listeners hear of the change asynchronously, and the binding below is made after
    // the value is set.
    if (&knob == &mixKnob)
        knob.setValue (100.0, juce::sendNotificationAsync);
    bindKnob (knob, spec.parameterId);
}

// Looks the parameter up by ID. When it isn't found, the knob stays unbound and its edits make no
// undo step. sliderBindings owns each binding until tearDown clears them.
void TolvarAudioProcessorEditor::bindKnob (InteractiveSlider& knob, const char* parameterId)
{
    if (auto* p = parameter (parameterId))
    {
        sliderBindings.push_back (std::make_unique<SliderBinding> (*p, knob));
        recordEditsOf (sliderBindings.back()->getBinding(), knob);
    }
}

// Each of the user's edits of a bound control becomes an undo step named after the control (its
// accessible title, "FREQ LOW"); quick steps of one control (wheel, arrow keys) merge.
void TolvarAudioProcessorEditor::recordEditsOf (ParameterBinding& binding, juce::Component& control)
{
    // The merge key is the parameter's ID, copied when the binding is made. The control is held by
    // reference and its title is read only when an edit begins, so the step takes the title the
    // control has at that moment.
    binding.onUserEditBegins = [this, &control, mergeKey = binding.getParameter().getParameterID()] {
        edits.begin (control.getTitle(), mergeKey);
    };
    // Closes the step that onUserEditBegins opened.
    binding.onUserEditEnds = [this] { edits.end(); };
}

// Turns off snapping, so a click on the track doesn't jump the value; a drag moves it relative to
// where it started, over a sensitivity of 425 pixels. Both faders get the same "DRIVE" caption and
// differ only in thumb image and parameter.
void TolvarAudioProcessorEditor::setUpFader (LinearFader& fader, juce::Label& label, const char* thumb,
                                             const char* parameterId, std::unique_ptr<ValueLabelFader>& valueLabel)
{
    surface.addAndMakeVisible (fader);
    fader.setSliderStyle (juce::Slider::LinearHorizontal);
    fader.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    fader.setSliderSnapsToMousePosition (false);
    fader.setMouseDragSensitivity (425);
    fader.getProperties().set ("linear_thumb_image", thumb);
    fader.getProperties().set ("linear_thumb_w", 40.0);
    fader.getProperties().set ("linear_thumb_h", 46.0);
    if (auto* p = parameter (parameterId))
    {
        sliderBindings.push_back (std::make_unique<SliderBinding> (*p, fader));
        recordEditsOf (sliderBindings.back()->getBinding(), fader);
    }
    // Assistive technology reads the same text as the readout.
    fader.textFromValueFunction = [&fader] (double) { return faderValueText (fader); };

    surface.addAndMakeVisible (label);
    const auto font = makeFont (EmbeddedFace::JostBlack, 28.0f);
    styleCaption (label, "DRIVE", font, Palette::offWhite, true);

    // The caller's unique_ptr owns the readout; calling this again for the same fader replaces the
    // readout it made before.
    valueLabel = std::make_unique<ValueLabelFader> (
        fader, label, [&fader] { return faderValueText (fader); }, true, "DRIVE", 2.5, 0.15);
    valueLabel->setLabelFont (font, Palette::offWhite);
}

// Each entry's knob field indexes both the knobs array and, through setUpKnob, knobSpecs, while
// the captions go by the loop position i. After the main knobs come the two faders, then the
// advanced panel's input, headroom and mix knobs with their captions.
void TolvarAudioProcessorEditor::addMainControls()
{
    const auto captionFont = makeFont (EmbeddedFace::JostBlack, 28.0f);
    for (size_t i = 0; i < std::size (mainKnobs); ++i)
    {
        const auto& spec = mainKnobs[i];
        setUpKnob (knobs[(size_t) spec.knob], surface, spec.knob);
        surface.addAndMakeVisible (knobLabels[i]);
        styleCaption (knobLabels[i], spec.caption, captionFont, juce::Colour (spec.captionColour), true);
    }

    setUpFader (lowDriveFader, faderLabels[0], "sliderPurple", ids::bassDrive, lowDriveValueLabel);
    setUpFader (hiDriveFader, faderLabels[1], "sliderBlue", ids::mainDriveSaturation, hiDriveValueLabel);

    const auto panelFont = makeFont (EmbeddedFace::MontserratMedium, 16.0f);
    setUpKnob (knobs[input], advancedPanel, input);
    setUpKnob (knobs[headroom], advancedPanel, headroom);
    setUpKnob (mixKnob, advancedPanel, -1);
    // The texts match advancedLabels by position, in the same order layOutSurface gives them their
    // bounds.
    const char* texts[] { "in", "headroom", "mix" };
    for (size_t i = 0; i < advancedLabels.size(); ++i)
    {
        advancedPanel.addAndMakeVisible (advancedLabels[i]);
        styleCaption (advancedLabels[i], texts[i], panelFont, Palette::offWhite, true);
    }
}

// Every panel button reports its clicks to the editor's buttonClicked. togglesOnClick is true only
// for trafo and polarity, whose toggle state a ButtonBinding ties to a parameter.
void TolvarAudioProcessorEditor::stylePanelButton (BarButton& button, juce::Component& panel, bool togglesOnClick)
{
    panel.addAndMakeVisible (button);
    button.setFilledStyle();
    button.setDrawOutline (false);
    button.setCornerRadius (12.0f);
    button.setRoundedCorners (true, true, true, true);
    button.setClickingTogglesState (togglesOnClick);
    button.addListener (this);
}

void TolvarAudioProcessorEditor::addPanelControls()
{
    stylePanelButton (limiterModeButton, advancedPanel, false);
    stylePanelButton (trafoButton, advancedPanel, true);
    stylePanelButton (polarityButton, advancedPanel, true);
    // Pairs trafoOn with trafoButton and wetPolarity with polarityButton. If a parameter is
    // missing, its button is left unbound.
    for (auto [id, button] : { std::pair { ids::trafoOn, &trafoButton }, std::pair { ids::wetPolarity, &polarityButton } })
        if (auto* p = parameter (id))
        {
            buttonBindings.push_back (std::make_unique<ButtonBinding> (*p, *button));
            recordEditsOf (buttonBindings.back()->getBinding(), *button);
        }

    advancedPanel.addAndMakeVisible (delayControl);
    // The parameter may be null, and each callback checks for that: the getter then shows 0 ms and
    // the setter does nothing.
    auto* delay = parameter (ids::msDelayForPhase);
    delayControl.setCallbacks (
        [delay] { return delay != nullptr ? delay->convertFrom0to1 (delay->getValue()) : 0.0f; },
        [delay] (float ms) {
            if (delay != nullptr)
                delay->setValueNotifyingHost (delay->convertTo0to1 (juce::jlimit (0.0f, 6.0f, ms)));
        },
        [this, delay] {
            // "DELAY" is both the title and the merge key, so quick steps merge as they do for the
            // bound knobs. The undo step opens before the host gesture and closes after it, so the
            // two nest.
            edits.begin ("DELAY", "DELAY");
            if (delay != nullptr)
                delay->beginChangeGesture();
        },
        [this, delay] {
            if (delay != nullptr)
                delay->endChangeGesture();
            edits.end();
        });

    linksPanel.addAndMakeVisible (zoomControl);
    // Each press of the zoom control steps the zoom one way or the other, in the direction it
    // passes.
    zoomControl.onStep = [this] (int direction) { zoom.step (direction); };
    for (auto* button : { &manualButton, &websiteButton, &shortcutsButton })
        stylePanelButton (*button, linksPanel, false);
    // Manual and website always use the off link scheme. The shortcuts button gets its scheme from
    // refreshShortcutsButton, according to the setting.
    applyScheme (manualButton, linkOffScheme);
    applyScheme (websiteButton, linkOffScheme);

    advancedPanel.addAndMakeVisible (advancedTabs);
    tuningPanel.addAndMakeVisible (tuningTabs);
    // The tab index is ignored: any selection on the advanced panel's tabs shows the tuning panel,
    // and any selection on the tuning panel's tabs shows the advanced panel.
    advancedTabs.onSelect = [this] (int) { showSidePanel (SidePanel::tuning); };
    tuningTabs.onSelect = [this] (int) { showSidePanel (SidePanel::advanced); };

    setUpTuningKnobs();
    stylePanelButton (resoOrderButton, tuningPanel, false);
    stylePanelButton (v3Button, tuningPanel, false);
    stylePanelButton (hqButton, tuningPanel, false);

    advancedPanel.addAndMakeVisible (versionLabel);
    styleCaption (versionLabel, juce::String ("Tolvar v") + info::version,
                  makeFont (EmbeddedFace::MontserratBold, 16.0f), Palette::purple, true);
}

// The arrays current, defaultValues and setters must stay in the same order as tuningSpecs and
// tuningKnobs (drive, mix, freqLimit, highPassRatio, lowPassRatio, bias); reordering any one of
// them pairs a knob with the wrong setting. These knobs have no parameter binding and write to
// processor.settings through member-function pointers.
void TolvarAudioProcessorEditor::setUpTuningKnobs()
{
    const auto captionFont = makeFont (EmbeddedFace::MontserratMedium, 16.0f);
    // One snapshot feeds all six knobs, so they start from a single consistent set of values.
    const auto values = processor.settings.snapshot().grit;
    const float current[] { values.drive, values.mix, values.freqLimit, values.highPassRatio, values.lowPassRatio,
                            values.bias };
    // A default-constructed GritTuning supplies the values each knob resets to.
    const GritTuning defaults;
    const float defaultValues[] { defaults.drive, defaults.mix, defaults.freqLimit, defaults.highPassRatio,
                                  defaults.lowPassRatio, defaults.bias };
    using Setter = void (ProcessorSettings::*) (float);
    const Setter setters[] { &ProcessorSettings::setGritDrive, &ProcessorSettings::setGritMix,
                             &ProcessorSettings::setGritFreqLimit, &ProcessorSettings::setGritHighPassRatio,
                             &ProcessorSettings::setGritLowPassRatio, &ProcessorSettings::setGritBias };

    for (size_t i = 0; i < tuningKnobs.size(); ++i)
    {
        const auto& spec = tuningSpecs[i];
        auto& knob = tuningKnobs[i];
        tuningPanel.addAndMakeVisible (knob);
        knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        knob.getProperties().set ("knob_type", spec.look.knobType);
        knob.valueFontHeight = spec.look.valueFontHeight;
        knob.setColour (juce::Slider::textBoxTextColourId, juce::Colour (spec.look.valueColour));
        knob.setRange (spec.minimum, spec.maximum, spec.interval);
        applyFormat (knob, spec.look);
        // Sent without notification, so setting up the knob records no edit and calls no setter.
        knob.setValue (current[i], juce::dontSendNotification);
        knob.setDoubleClickReturnValue (true, defaultValues[i]); // Ctrl-click and Alt-click go back to it

        // The settings clamp to the same limits as the knob's range. A drag is one edit; a wheel
        // step, arrow key or typed value is one too, merged with its neighbours.
        const auto title = juce::String (spec.title);
        knob.onDragStart = [this, title] { edits.begin (title, title); };
        knob.onDragEnd = [this] { edits.end(); };
        // The knob is held by reference, and tearDown clears onValueChange before the knob goes
        // away.
        knob.onValueChange = [this, &knob, title, setter = setters[i]] {
            edits.begin (title, title); // within a drag, part of the drag's edit
            (processor.settings.*setter) ((float) knob.getValue());
            edits.end();
        };

        tuningPanel.addAndMakeVisible (tuningLabels[i]);
        // These captions are white and, unlike the others, take clicks.
        styleCaption (tuningLabels[i], spec.caption, captionFont, juce::Colours::white, false);
    }
}

// Skips any knob the mouse is holding, so a refresh doesn't fight a drag. It also skips knobs
// whose value already matches the stored float. The update is made without notification, so it
// neither records an edit nor writes the setting back.
void TolvarAudioProcessorEditor::refreshTuningKnobs()
{
    const auto values = processor.settings.snapshot().grit;
    const float current[] { values.drive, values.mix, values.freqLimit, values.highPassRatio, values.lowPassRatio,
                            values.bias };
    for (size_t i = 0; i < tuningKnobs.size(); ++i)
        if (! tuningKnobs[i].isMouseButtonDown() && tuningKnobs[i].getValue() != (double) current[i])
            tuningKnobs[i].setValue (current[i], juce::dontSendNotification);
}

//==============================================================================
void TolvarAudioProcessorEditor::refreshTrafoPolarityButtons()
{
    // A missing parameter counts as off. Otherwise "on" means a normalised value above 0.5.
    const auto isOn = [this] (const char* id) { auto* p = parameter (id); return p != nullptr && p->getValue() > 0.5f; };
    applyScheme (trafoButton, toggleScheme (isOn (ids::trafoOn)));
    // The polarity button's text and scheme both follow wetPolarity.
    polarityButton.setButtonText (isOn (ids::wetPolarity) ? "PH 180" : "PH 0");
    applyScheme (polarityButton, toggleScheme (isOn (ids::wetPolarity)));
}

// Always returns 0 to 2, and 0 ("OFF") when the parameter is missing. A choice parameter gives its
// index directly. Any other parameter is mapped back to its real range and rounded, so a real
// value of 1.6 gives 2.
int TolvarAudioProcessorEditor::limiterModeIndex() const
{
    auto* p = parameter (ids::clipMode);
    if (p == nullptr)
        return 0;
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (p))
        return juce::jlimit (0, 2, choice->getIndex());
    return juce::jlimit (0, 2, juce::roundToInt (p->convertFrom0to1 (p->getValue())));
}

void TolvarAudioProcessorEditor::refreshLimiterModeButton()
{
    const auto index = limiterModeIndex();
    const char* texts[] { "OFF", "SAFE", "AGGRO" };
    limiterModeButton.setButtonText (texts[index]);
    // Index 0 takes the off scheme, 1 the on scheme and 2 the aggro scheme, matching the three
    // texts.
    applyScheme (limiterModeButton, index == 0 ? toggleOffScheme : index == 1 ? toggleOnScheme : limiterAggroScheme);
}

void TolvarAudioProcessorEditor::stepLimiterMode()
{
    auto* p = parameter (ids::clipMode);
    if (p == nullptr)
        return;

    // Cycles OFF, SAFE, AGGRO and back: from AGGRO, (2 + 1) % 3 gives 0.
    const auto next = (limiterModeIndex() + 1) % 3;
    // The whole host gesture runs inside record, so one change makes one undo step named "LIMITER
    // MODE". The button is refreshed straight after, from the new value.
    edits.record ("LIMITER MODE", [p, next] {
        p->beginChangeGesture();
        p->setValueNotifyingHost (p->convertTo0to1 ((float) next));
        p->endChangeGesture();
    });
    refreshLimiterModeButton();
}

void TolvarAudioProcessorEditor::refreshTuningToggles()
{
    // Each toggle reads its atomic setting once and uses that value for both its text and its
    // scheme.
    const bool resoAfter = processor.settings.bassResoPostDrive.load();
    resoOrderButton.setButtonText (resoAfter ? "RESO AFTER" : "RESO BEFORE");
    applyScheme (resoOrderButton, toggleScheme (resoAfter));

    const bool v3 = processor.settings.v3Enabled.load();
    v3Button.setButtonText (v3 ? "V3 ON" : "V3 OFF");
    applyScheme (v3Button, toggleScheme (v3));

    const bool hq = processor.settings.hq.load();
    hqButton.setButtonText (hq ? "HQ ON" : "HQ OFF");
    applyScheme (hqButton, toggleScheme (hq));
}

void TolvarAudioProcessorEditor::clickTuningToggle (std::atomic<bool>& setting, const juce::String& label)
{
    // The setting is held by reference and flipped inside record, so each click is one undo step.
    // The processor is then told its state changed, and the buttons show the new values.
    edits.record (label, [&setting] { setting = ! setting.load(); });
    processor.notifyStateChanged();
    refreshTuningToggles();
}

void TolvarAudioProcessorEditor::refreshShortcutsButton()
{
    const bool enabled = processor.settings.uiShortcutsEnabled.load();
    // Set without notification, so refreshing the button never reaches buttonClicked.
    shortcutsButton.setToggleState (enabled, juce::dontSendNotification);
    applyScheme (shortcutsButton, enabled ? linkOnScheme : linkOffScheme);
}
} // namespace tolvar
