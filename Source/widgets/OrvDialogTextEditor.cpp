#include "OrvDialogTextEditor.h"

namespace tolvar::OrvDialog
{

OrvDialogTextEditor::OrvDialogTextEditor (const juce::String& name) : juce::TextEditor (name)
{
    // JUCE's field swallows Return and Escape by default; passing them on lets the dialog confirm on
    // Ctrl+Return and cancel on Escape.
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
