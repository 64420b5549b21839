#include "OrvDialogTextEditor.h"

namespace tolvar::OrvDialog
{

OrvDialogTextEditor::OrvDialogTextEditor (const juce::String& name) : juce::TextEditor (name)
{
    // JUCE's field swallows Return by default; passing it on lets the host confirm on Ctrl+Return.
    setEscapeAndReturnKeysConsumed (false);
}

bool OrvDialogTextEditor::keyPressed (const juce::KeyPress& key)
{
    if (key.isKeyCode (juce::KeyPress::escapeKey))
        return true;

    return juce::TextEditor::keyPressed (key);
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
