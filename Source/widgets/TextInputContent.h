#pragma once

#include "BarButton.h"
#include "OrvDialogTextEditor.h"
#include "OrvModalContent.h"

#include <functional>

namespace tolvar::OrvDialog
{

// A dialog asking for one line of text: caption and title, a message, the text field and confirm and
// cancel buttons. Return in the field runs onReturn. Subclasses set the confirm text. 640 x 384.
class TextInputContent : public OrvModalContent
{
public:
    TextInputContent (const juce::String& title, const juce::String& message, const juce::String& initialText);

    void resized() override;
    bool acceptsReturnKey() const override { return true; }

    std::function<void()> onReturn;

    juce::Label captionLabel, titleLabel, messageLabel;
    OrvDialogTextEditor textField;
    BarButton confirmButton, cancelButton;

private:
    void styleTextField (const juce::String& initialText);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextInputContent)
};

} // namespace tolvar::OrvDialog
