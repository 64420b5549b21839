/*
 * The base text-entry dialog, with a caption, title, message, single-line field and OK and CANCEL
 * buttons, styled and laid out through DialogLook. A confirm in the field is forwarded to
 * onReturn. Subclasses such as PresetNameContent reach the children directly to restyle them and
 * lay them out differently.
 */
#include "TextInputContent.h"

#include "DialogLook.h"
#include "Palette.h"

namespace tolvar::OrvDialog
{

TextInputContent::TextInputContent (const juce::String& title, const juce::String& message,
                                    const juce::String& initialText)
    : confirmButton ("OK", DialogLook::textFont()), cancelButton ("CANCEL", DialogLook::textFont())
{
    DialogLook::styleCaption (captionLabel);
    DialogLook::styleTitle (titleLabel, title);
    DialogLook::styleMessage (messageLabel, message);
    DialogLook::styleButton (confirmButton);
    DialogLook::styleButton (cancelButton);
    styleTextField (initialText);

    // onReturn is read when the confirm happens, so it may be assigned after construction.
    textField.onConfirm = [this]
    {
        if (onReturn)
            onReturn();
    };

    // Children are added in this order, so the later ones, the buttons, sit above the earlier ones
    // in z-order.
    for (auto* child : std::initializer_list<juce::Component*> { &captionLabel, &titleLabel, &messageLabel,
                                                                 &textField, &confirmButton, &cancelButton })
        addAndMakeVisible (child);

    setSize (640, 384);
}

void TextInputContent::styleTextField (const juce::String& initialText)
{
    textField.setMultiLine (false);
    textField.setJustification (juce::Justification::centred);
    textField.setFont (DialogLook::textFont());
    textField.setColour (juce::TextEditor::backgroundColourId, Palette::graphite);
    textField.setColour (juce::TextEditor::textColourId, juce::Colours::white);
    textField.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    textField.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    textField.setColour (juce::TextEditor::highlightColourId, juce::Colour (0x42d368ac));
    textField.setColour (juce::TextEditor::highlightedTextColourId, juce::Colours::white);
    textField.setColour (juce::CaretComponent::caretColourId, juce::Colour (0xffd368ac));
    textField.setColour (juce::ScrollBar::thumbColourId, juce::Colour (0x80ffffff));
    textField.setColour (juce::ScrollBar::trackColourId, Palette::charcoal);
    // Passing false sends no change notification for the initial text.
    textField.setText (initialText, false);
}

void TextInputContent::resized()
{
    const int w = getWidth(), h = getHeight();
    // The header is capped at 48 px but shrinks with very short heights.
    const int header = juce::jmin (h, 48);
    const int messageBand = juce::jmin (h - header, 40);

    DialogLook::layoutHeader (captionLabel, titleLabel, w, header);
    // The message sits inside its band with 6 px above and 6 px below.
    messageLabel.setBounds (12, header + 6, juce::jmax (0, w - 24), juce::jmax (0, messageBand - 12));
    // With h = 384, the field starts at y 94 and its height is min(296, 224) - 12 = 212 px. The
    // jmax keeps small heights from giving negative sizes.
    textField.setBounds (24, header + 6 + messageBand, juce::jmax (0, w - 48),
                         juce::jmax (0, juce::jmin (h - header - messageBand, h - 160) - 12));
    DialogLook::layoutButtons (confirmButton, cancelButton, w, h);
}

} // namespace tolvar::OrvDialog
