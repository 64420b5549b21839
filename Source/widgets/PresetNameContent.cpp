/*
 * Turns the text-input dialog into the preset naming dialog: it uses a smaller message font,
 * relabels the confirm button, and adds a note line under the field. The note is recomputed from
 * the owner's callback on every edit of the field. The callback may be installed after
 * construction, because setNameNote refreshes the note at once; until then the note is empty.
 */
#include "PresetNameContent.h"

#include "DialogLook.h"
#include "Palette.h"

namespace tolvar::OrvDialog
{

PresetNameContent::PresetNameContent (const juce::String& title, const juce::String& message,
                                      const juce::String& initialText)
    : TextInputContent (title, message, initialText)
{
    messageLabel.setFont (DialogLook::textFont (15.0f));
    confirmButton.setButtonText ("SAVE");

    noteLabel.setFont (DialogLook::textFont (14.0f));
    noteLabel.setColour (juce::Label::textColourId, Palette::pink);
    noteLabel.setJustificationType (juce::Justification::centred);
    noteLabel.setMinimumHorizontalScale (1.0f);
    noteLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (noteLabel);

    // Assigning the field's single onTextChange here means a later assignment by anyone else would
    // stop the note from following typing.
    textField.onTextChange = [this] { updateNote(); };
    // Shrinks the base size of 640 x 384, so resized runs again and also places the note label.
    setSize (640, 224);
}

void PresetNameContent::setNameNote (std::function<juce::String (const juce::String&)> noteFor)
{
    noteForText = std::move (noteFor);
    updateNote();
}

void PresetNameContent::updateNote()
{
    // With no callback installed the label is blanked rather than left showing an older note.
    const auto note = noteForText ? noteForText (textField.getText()) : juce::String();
    noteLabel.setText (note, juce::dontSendNotification);
    // The title mirrors the text so accessibility tools get the same words as the label.
    noteLabel.setTitle (note);
}

void PresetNameContent::resized()
{
    const int w = getWidth(), h = getHeight();
    const int header = juce::jmin (h, 48);
    // Half of whatever height is left after the header, the buttons band and 68 px for message,
    // field and note. The group is centred in that height, and the result is clamped at zero so
    // small heights never push it upwards.
    const int verticalSpace = juce::jmax (0, (h - DialogLook::buttonsFromBottom - header - 68) / 2);

    DialogLook::layoutHeader (captionLabel, titleLabel, w, header);
    messageLabel.setBounds (12, verticalSpace + header - 10, juce::jmax (0, w - 24), 16);
    textField.setBounds (24, header + 20 + verticalSpace, juce::jmax (0, w - 48), 32);
    // Positioned from the field's bottom, so it must come after textField.setBounds.
    noteLabel.setBounds (24, textField.getBottom() + 6, juce::jmax (0, w - 48), 18);
    DialogLook::layoutButtons (confirmButton, cancelButton, w, h);
}

} // namespace tolvar::OrvDialog
