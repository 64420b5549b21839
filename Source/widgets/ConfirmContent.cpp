/*
 * Builds a confirm dialog from labels and buttons styled by DialogLook and lays them out inside
 * fixed 480 x 180 bounds. The host centres this content over the parent.
 */
#include "ConfirmContent.h"

#include "DialogLook.h"

namespace tolvar::OrvDialog
{
namespace
{
    // Example: "" becomes "OK" and "yes" becomes "YES".
    juce::String confirmCaption (const juce::String& text) { return (text.isEmpty() ? juce::String ("OK") : text).toUpperCase(); }
} // namespace

ConfirmContent::ConfirmContent (const juce::String& title, const juce::String& message,
                                const juce::String& confirmText, const juce::String& cancelText)
    : confirmButton (confirmCaption (confirmText), DialogLook::textFont()),
      cancelButton (cancelText.toUpperCase(), DialogLook::textFont())
{
    DialogLook::styleCaption (captionLabel);
    DialogLook::styleTitle (titleLabel, title);
    DialogLook::styleMessage (messageLabel, message);
    DialogLook::styleButton (confirmButton);
    DialogLook::styleButton (cancelButton);

    for (auto* child : std::initializer_list<juce::Component*> { &captionLabel, &titleLabel, &messageLabel,
                                                                 &confirmButton, &cancelButton })
        addAndMakeVisible (child);

    // This comes before setSize() because the resized() call that setSize() triggers centres one
    // button or two depending on whether cancel is visible.
    cancelButton.setVisible (cancelText.isNotEmpty());
    setSize (480, 180);
}

void ConfirmContent::resized()
{
    const int w = getWidth(), h = getHeight();
    // The header band is 40 px, or shorter when the content itself is shorter.
    const int header = juce::jmin (h, 40);

    DialogLook::layoutHeader (captionLabel, titleLabel, w, header);
    // At 480 x 180 the message box is 14, 46, 452 x 68: min(180 - 40, 80) - 12 = 68.
    messageLabel.setBounds (14, header + 6, juce::jmax (0, w - 28), juce::jmax (0, juce::jmin (h - header, 80) - 12));
    DialogLook::layoutButtons (confirmButton, cancelButton, w, h);
}

} // namespace tolvar::OrvDialog
