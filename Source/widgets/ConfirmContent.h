#pragma once

#include "BarButton.h"
#include "OrvModalContent.h"

namespace tolvar::OrvDialog
{

// A question or notice: caption and title, a message, a confirm button and an optional cancel button.
// Button texts show in capitals; an empty confirm text reads "OK", an empty cancel text hides the cancel
// button (a one-button notice). 480 x 180.
class ConfirmContent : public OrvModalContent
{
public:
    ConfirmContent (const juce::String& title, const juce::String& message, const juce::String& confirmText = "OK",
                    const juce::String& cancelText = "CANCEL");

    void resized() override;

    juce::Label captionLabel, titleLabel, messageLabel;
    BarButton confirmButton, cancelButton;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConfirmContent)
};

} // namespace tolvar::OrvDialog
