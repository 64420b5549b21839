#include "OrvDialogTextEditor.h"

namespace tolvar::OrvDialog
{

OrvDialogTextEditor::OrvDialogTextEditor (const juce::String& name) : juce::TextEditor (name)
{
    // JUCE's field swallows Escape and Return by default; passing them on lets the host cancel the dialog
    // on Escape and confirm it on Ctrl+Return.
    setEscapeAndReturnKeysConsumed (false);
}

void OrvDialogTextEditor::returnPressed()
{
    // The dialog deletes its content only asynchronously, so the field outlives its own key handling.
    if (onConfirm)
        onConfirm();
    else
        juce::TextEditor::returnPressed();
}

} // namespace tolvar::OrvDialog
