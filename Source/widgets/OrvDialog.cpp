/*
 * Wraps showEmbeddedDialog for the two stock dialogs. Each builds its content, wires the buttons
 * to the session's finish with 1 for confirm and 0 for cancel, and lends the content's
 * look-and-feel to the host. The result goes to the caller's callback when one is given.
 */
#include "OrvDialog.h"

namespace tolvar::OrvDialog
{

EmbeddedDialogHost* showConfirmDialog (juce::Component* parent, const juce::String& title, const juce::String& message,
                                       const juce::String& confirmText, const juce::String& cancelText,
                                       std::function<void (int result)> onResult)
{
    // The by-reference capture relies on showEmbeddedDialog calling makeContent before it returns,
    // while these arguments are still alive.
    return showEmbeddedDialog<ConfirmContent> (
        parent,
        [&] { return std::make_unique<ConfirmContent> (title, message, confirmText.isEmpty() ? "OK" : confirmText, cancelText); },
        [] (ConfirmContent& content, EmbeddedDialogHost& host, const DialogSession::Finish& finish)
        {
            content.confirmButton.onClick = [finish] { finish (1); };
            content.cancelButton.onClick = [finish] { finish (0); };
            host.setLookAndFeel (&content.lookAndFeel);
        },
        [onResult = std::move (onResult)] (ConfirmContent&, int result)
        {
            if (onResult)
                onResult (result);
        });
}

EmbeddedDialogHost* showTextInputDialog (juce::Component* parent, const MakeContent<TextInputContent>& makeContent,
                                         std::function<void (int result, const juce::String& text)> onResult)
{
    return showEmbeddedDialog<TextInputContent> (
        parent, makeContent,
        [] (TextInputContent& content, EmbeddedDialogHost& host, const DialogSession::Finish& finish)
        {
            content.confirmButton.onClick = [finish] { finish (1); };
            content.cancelButton.onClick = [finish] { finish (0); };
            host.setLookAndFeel (&content.lookAndFeel);
            content.textField.setReadOnly (false);
            // The field takes focus at once, so typing goes straight into it.
            content.textField.grabKeyboardFocus();
            // Return in the field confirms too, through onReturn, in addition to the confirm
            // button.
            content.onReturn = [finish] { finish (1); };
        },
        [onResult = std::move (onResult)] (TextInputContent& content, int result)
        {
            if (onResult)
                onResult (result, content.textField.getText());
        });
}

} // namespace tolvar::OrvDialog
