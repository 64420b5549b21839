#include "InteractiveSlider.h"

#include "EmbeddedFonts.h"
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
             getTextValueSuffix(), getMinimum(), getMaximum() };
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
    const auto movement = (e.position.x - lastDragPosition.x) + (lastDragPosition.y - e.position.y);
    lastDragPosition = e.position;

    dragProportion = juce::jlimit (0.0, 1.0, dragProportion + movement / (double) getMouseDragSensitivity());
    setValue (snapValue (proportionOfLengthToValue (dragProportion), absoluteDrag), juce::sendNotificationSync);
}

void InteractiveSlider::mouseDown (const juce::MouseEvent& e)
{
    useDragSensitivityFor (e);
    juce::Slider::mouseDown (e);

    dragProportion = valueToProportionOfLength (getValue());
    lastDragPosition = e.position;

    stopTimer();
    fading = false;
    readoutAlpha = 1.0f;
    repaint();
}

void InteractiveSlider::mouseDrag (const juce::MouseEvent& e)
{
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
    juce::Slider::mouseUp (e);
    showReadoutThenFade();
}

//==============================================================================
// Readout: full while held, kept for a while after release, then faded out linearly.

void InteractiveSlider::showReadoutThenFade()
{
    stopTimer();
    fading = false;
    startTimer (readoutHoldMs);
}

void InteractiveSlider::stepReadout()
{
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

    if (editing || readoutAlpha <= 0.0f)
        return;

    const auto colour = findColour (juce::Slider::textBoxTextColourId);
    const auto alpha = juce::jmin (255, juce::roundToInt ((float) colour.getAlpha() * readoutAlpha));
    g.setColour (colour.withAlpha ((juce::uint8) alpha));
    g.setFont (valueFont());
    g.drawText (getTextFromValue (getValue()), getLocalBounds(), juce::Justification::centred, false);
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

void InteractiveSlider::mouseDoubleClick (const juce::MouseEvent&)
{
    if (! editing)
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
    const auto newValue = getValueFromText (text);
    const auto oldValue = getValue();

    if (newValue != oldValue || std::isnan (newValue) || std::isnan (oldValue))
    {
        // A typed value is a user edit: bracket it as a gesture so hosts record it as automation.
        ScopedDragNotification gesture (*this);
        setValue (newValue, juce::sendNotificationSync);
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

    readoutAlpha = 1.0f;
    repaint();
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
