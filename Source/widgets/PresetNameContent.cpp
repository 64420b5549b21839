#include "PresetNameContent.h"

#include "DialogLook.h"

namespace tolvar::OrvDialog
{

PresetNameContent::PresetNameContent (const juce::String& title, const juce::String& message,
                                      const juce::String& initialText)
    : TextInputContent (title, message, initialText)
{
    messageLabel.setFont (DialogLook::textFont (15.0f));
    confirmButton.setButtonText ("SAVE");
    setSize (640, 224);
}

void PresetNameContent::resized()
{
    const int w = getWidth(), h = getHeight();
    const int header = juce::jmin (h, 48);
    const int verticalSpace = juce::jmax (0, (h - DialogLook::buttonsFromBottom - header - 68) / 2);

    DialogLook::layoutHeader (captionLabel, titleLabel, w, header);
    messageLabel.setBounds (12, verticalSpace + header - 10, juce::jmax (0, w - 24), 16);
    textField.setBounds (24, header + 20 + verticalSpace, juce::jmax (0, w - 48), 32);
    DialogLook::layoutButtons (confirmButton, cancelButton, w, h);
}

} // namespace tolvar::OrvDialog
