#include "InteractiveSlider.h"

#include "EmbeddedFonts.h"
#include "Palette.h"
#include "WidgetClock.h"

#include <cmath>

namespace tolvar
{
namespace
{
bool usesMontserratValueFont (const juce::String& knobType)
{
    return knobType == "black" || knobType == "white" || knobType == "legacyWhite";
}
} // namespace

InteractiveSlider::InteractiveSlider()
{
    setRotaryParameters (juce::MathConstants<float>::pi * 1.2f, juce::MathConstants<float>::pi * 2.8f, true);
    setTextBoxIsEditable (false);
    setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
}

InteractiveSlider::~InteractiveSlider()
{
    stopTimer();
    closeInlineLabel();
}

InteractiveSlider::InlineEditLabel* InteractiveSlider::getInlineLabel() const noexcept
{
    return inlineLabel.get();
}

juce::Font InteractiveSlider::valueFont() const
{
    const auto knobType = getProperties()["knob_type"].toString();
    return makeFont (usesMontserratValueFont (knobType) ? EmbeddedFace::MontserratMedium : EmbeddedFace::JostBlack,
                     valueFontHeight);
}

KnobValueText InteractiveSlider::textFormat() const
{
    const auto& displayFlags = getProperties();
    return { (bool) displayFlags.getWithDefault ("integerDisplay", false),
             (bool) displayFlags.getWithDefault ("percentDisplay", false),
             getTextValueSuffix(), getMinimum(), getMaximum(),
             (int) displayFlags.getWithDefault ("decimals", 2) };
}

juce::String InteractiveSlider::getTextFromValue (double value)
{
    return textFormat().toText (value);
}

double InteractiveSlider::getValueFromText (const juce::String& text)
{
    return textFormat().fromText (text, getValue());
}

//==============================================================================
// Dragging. JUCE's rotary drag measures the whole movement from the mouse-down point, so changing the
// sensitivity mid-drag would make the knob jump. The knob's own drag style is therefore followed
// movement by movement, so Shift changes the sensitivity from the next movement on.

void InteractiveSlider::useDragSensitivityFor (const juce::MouseEvent& e)
{
    setMouseDragSensitivity (juce::jmax (1, e.mods.isShiftDown() ? fineDragPixels : dragPixels));
}

bool InteractiveSlider::dragsIncrementally() const
{
    return dragOpen && getSliderStyle() == juce::Slider::RotaryHorizontalVerticalDrag && ! getVelocityBasedMode()
        && getMaximum() > getMinimum();
}

void InteractiveSlider::dragIncrementally (const juce::MouseEvent& e)
{
    const auto proportion = drag.moveTo (e.position, IncrementalDrag::Axis::horizontalAndVertical, getMouseDragSensitivity());
    setValue (snapValue (proportionOfLengthToValue (proportion), absoluteDrag), juce::sendNotificationSync);
}

void InteractiveSlider::mouseDown (const juce::MouseEvent& e)
{
    // Ctrl-click (Cmd-click on macOS) puts the knob back to its default as one gesture; no drag follows.
    resetPress = isEnabled() && sliderGestures::isResetClick (e) && sliderGestures::resetToDefault (*this);
    if (! resetPress)
    {
        useDragSensitivityFor (e);
        juce::Slider::mouseDown (e);
        drag.start (valueToProportionOfLength (getValue()), e.position);
    }

    stopTimer();
    showingRejection = false;
    showReadoutNow();
}

void InteractiveSlider::mouseDrag (const juce::MouseEvent& e)
{
    if (resetPress)
        return;

    useDragSensitivityFor (e);

    if (! isEnabled())
        return;

    if (dragsIncrementally())
        dragIncrementally (e);
    else
        juce::Slider::mouseDrag (e);
}

void InteractiveSlider::mouseUp (const juce::MouseEvent& e)
{
    if (! std::exchange (resetPress, false))
        juce::Slider::mouseUp (e);
    showReadoutThenFade();
}

// The wheel turns the knob as JUCE does (eight times finer with Shift), one gesture per step, and shows
// the value as a drag does.
void InteractiveSlider::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (editing)
        return;

    const auto fineFactor = (float) juce::jmax (1, fineDragPixels) / (float) juce::jmax (1, dragPixels);
    juce::Slider::mouseWheelMove (e, sliderGestures::finerWhenShifted (e, wheel, fineFactor));
    showingRejection = false;
    showReadoutNow();
    showReadoutThenFade();
}

//==============================================================================
// Readout: full while held, kept for a while after release, then faded out linearly.

void InteractiveSlider::showReadoutNow()
{
    fading = false;
    readoutAlpha = 1.0f;
    repaint();
}

void InteractiveSlider::showReadoutThenFade()
{
    stopTimer();
    fading = false;
    startTimer (readoutHoldMs);
}

// The value the knob kept, on a red ground for a moment; then the readout waits and fades as after a drag.
void InteractiveSlider::showRejection()
{
    stopTimer();
    showingRejection = true;
    showReadoutNow();
    startTimer (rejectionShownMs);
}

void InteractiveSlider::stepReadout()
{
    if (showingRejection)
    {
        showingRejection = false;
        repaint();
        startTimer (readoutHoldMs);
        return;
    }

    if (! fading)
    {
        fading = true;
        fadeStartMs = WidgetClock::now();
        startTimer (readoutFadeTickMs);
        return;
    }

    const auto elapsed = WidgetClock::now() - fadeStartMs;
    readoutAlpha = juce::jlimit (0.0f, 1.0f, 1.0f - (float) elapsed / (float) readoutFadeMs);

    if (elapsed >= (juce::uint32) readoutFadeMs)
    {
        stopTimer();
        readoutAlpha = 0.0f;
    }

    repaint();
}

void InteractiveSlider::paint (juce::Graphics& g)
{
    juce::Slider::paint (g);

    if (! editing && readoutAlpha > 0.0f)
        paintReadout (g);
}

void InteractiveSlider::paintReadout (juce::Graphics& g)
{
    const auto text = getTextFromValue (getValue());
    const auto font = valueFont();
    auto colour = findColour (juce::Slider::textBoxTextColourId);

    if (showingRejection)
    {
        // A red pill behind the value, as wide as the text allows within the knob.
        const auto textWidth = font.getStringWidthFloat (text);
        const auto pill = juce::Rectangle<float> (textWidth + font.getHeight() * 0.8f, font.getHeight() * 1.15f)
                              .withCentre (getLocalBounds().toFloat().getCentre())
                              .getIntersection (getLocalBounds().toFloat());
        g.setColour (Palette::ledRed);
        g.fillRoundedRectangle (pill, pill.getHeight() * 0.5f);
        colour = juce::Colours::white;
    }

    const auto alpha = juce::jmin (255, juce::roundToInt ((float) colour.getAlpha() * readoutAlpha));
    g.setColour (colour.withAlpha ((juce::uint8) alpha));
    g.setFont (font);
    g.drawText (text, getLocalBounds(), juce::Justification::centred, false);
}

//==============================================================================
// Keyboard: the arrow keys move a focused knob by a hundredth of its travel (as the knob turns, so
// skewed ranges step evenly), each press one gesture for the host. Every other key goes on to the
// editor's shortcuts.

bool InteractiveSlider::keyPressed (const juce::KeyPress& key)
{
    const auto code = key.getKeyCode();
    const bool up = code == juce::KeyPress::upKey || code == juce::KeyPress::rightKey;
    const bool down = code == juce::KeyPress::downKey || code == juce::KeyPress::leftKey;
    if (! (up || down) || key.getModifiers().isAnyModifierKeyDown() || ! isEnabled())
        return false;

    const auto position = juce::jlimit (0.0, 1.0, valueToProportionOfLength (getValue()) + (up ? 0.01 : -0.01));
    ScopedDragNotification gesture (*this);
    setValue (proportionOfLengthToValue (position), juce::sendNotificationSync);
    return true;
}

//==============================================================================
// Inline entry.

void InteractiveSlider::mouseDoubleClick (const juce::MouseEvent& e)
{
    // The second click of a quick double reset is a reset, not the start of an entry.
    if (! editing && ! sliderGestures::isResetClick (e))
        openInlineEntry();
}

void InteractiveSlider::openInlineEntry()
{
    closeInlineLabel();

    editing = true;
    stopTimer(); // a hold started by the double-click's own mouse-up has nothing to show
    fading = false;
    readoutAlpha = 0.0f;
    repaint();
    valueBeforeEdit = getValue();
    editCommitted = false;
    entryRejected = false;
    showingRejection = false;

    const auto font = valueFont();
    inlineLabel = std::make_unique<InlineEditLabel> (findColour (juce::Slider::textBoxTextColourId), font);
    auto& label = *inlineLabel;
    addAndMakeVisible (label);

    const auto fh = juce::roundToInt (font.getHeight());
    label.setBounds (0, juce::jmax (0, (getHeight() - fh - 2) / 2), getWidth(), fh + 2);
    label.setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
    label.setColour (juce::Label::textColourId, label.textColour);
    label.setJustificationType (juce::Justification::centred);
    label.setFont (font);
    label.setText ({}, juce::dontSendNotification);
    label.setEditable (true, true, true);

    label.showEditor();

    if (auto* editor = dynamic_cast<InlineEditLabel::InlineConfirmTextEditor*> (label.getCurrentTextEditor()))
    {
        editor->grabKeyboardFocus();
        editor->setBorder ({});
        editor->setJustification (juce::Justification::centred);
        editor->setIndents (0, juce::jmax (0, juce::roundToInt (((float) label.getHeight() - font.getHeight()) / 2.0f)));
        editor->onConfirm = [this] { commitInlineEntry(); };
    }

    label.onEditorHide = [this] { finishInlineEntry(); };
}

void InteractiveSlider::commitInlineEntry()
{
    if (inlineLabel == nullptr)
        return;

    auto* editor = inlineLabel->getCurrentTextEditor();
    const auto text = editor != nullptr ? editor->getText().trim() : juce::String();
    const auto typed = text.isEmpty() ? std::optional<double> (getValue()) : textFormat().parse (text);

    if (! typed)
    {
        // Not a value for this knob: the entry ends as if cancelled, and the readout says so.
        entryRejected = true;
        inlineLabel->hideEditor (true); // runs finishInlineEntry
        return;
    }

    const auto oldValue = getValue();
    if (*typed != oldValue || std::isnan (*typed) || std::isnan (oldValue))
    {
        // A typed value is a user edit: bracket it as a gesture so hosts record it as automation.
        ScopedDragNotification gesture (*this);
        setValue (*typed, juce::sendNotificationSync);
    }

    editCommitted = true;
    inlineLabel->hideEditor (true); // runs finishInlineEntry
}

void InteractiveSlider::finishInlineEntry()
{
    if (! editCommitted)
        setValue (valueBeforeEdit, juce::sendNotificationSync);

    retireLabelLater();
    editing = false;

    if (std::exchange (entryRejected, false))
    {
        showRejection();
        return;
    }

    showReadoutNow();
    showReadoutThenFade();
}

// The label's editor is still on the call stack here, so the label is only hidden now and deleted by a
// posted message; the slider keeps owning it meanwhile, so it goes with the slider if that goes first.
void InteractiveSlider::retireLabelLater()
{
    if (inlineLabel == nullptr)
        return;

    inlineLabel->onEditorHide = nullptr;
    inlineLabel->setVisible (false);
    auto* retired = inlineLabel.get();
    retiredLabels.push_back (std::move (inlineLabel));

    juce::MessageManager::callAsync ([self = SafePointer<InteractiveSlider> (this), retired]
    {
        if (self == nullptr)
            return;

        auto& labels = self->retiredLabels;
        for (auto it = labels.begin(); it != labels.end(); ++it)
            if (it->get() == retired)
            {
                self->removeChildComponent (retired);
                labels.erase (it);
                return;
            }
    });
}

void InteractiveSlider::cancelInlineEdit()
{
    if (! editing)
        return;

    closeInlineLabel();
    editing = false;
    repaint();
}

void InteractiveSlider::closeInlineLabel()
{
    if (inlineLabel != nullptr)
    {
        inlineLabel->onEditorHide = nullptr;
        inlineLabel->hideEditor (true);
        inlineLabel->setEditable (false, false, false);
        removeChildComponent (inlineLabel.get());
        inlineLabel.reset();
    }

    for (auto& label : retiredLabels)
        removeChildComponent (label.get());
    retiredLabels.clear();

    if (editing)
    {
        editing = false;
        stopTimer();
        fading = false;
        readoutAlpha = 1.0f;
        repaint();
    }
}

//==============================================================================

InteractiveSlider::InlineEditLabel::InlineEditLabel (juce::Colour colour, juce::Font labelFont)
    : textColour (colour), font (labelFont)
{
}

juce::TextEditor* InteractiveSlider::InlineEditLabel::createEditorComponent()
{
    auto* field = new InlineConfirmTextEditor();
    field->setOpaque (false);

    for (int id : { (int) juce::TextEditor::backgroundColourId, (int) juce::TextEditor::outlineColourId,
                     (int) juce::TextEditor::focusedOutlineColourId, (int) juce::TextEditor::highlightColourId })
        field->setColour (id, juce::Colours::transparentBlack);

    for (int id : { (int) juce::TextEditor::textColourId, (int) juce::TextEditor::highlightedTextColourId,
                     (int) juce::CaretComponent::caretColourId })
        field->setColour (id, textColour);

    field->setJustification (juce::Justification::centred);
    field->setFont (font);
    field->setBorder ({});
    field->setCaretVisible (true);
    return field;
}

void InteractiveSlider::InlineEditLabel::InlineConfirmTextEditor::returnPressed()
{
    if (onConfirm == nullptr)
    {
        juce::TextEditor::returnPressed();
        return;
    }

    juce::MessageManager::callAsync ([self = SafePointer<InlineConfirmTextEditor> (this)]
    {
        if (self != nullptr && self->onConfirm != nullptr)
            self->onConfirm();
    });
}
} // namespace tolvar
