#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace tolvar::OrvDialog
{

// The text field of the in-window text-entry dialogs: Return confirms through onConfirm, and Escape
// goes on to the dialog, which cancels, as in every other dialog.
class OrvDialogTextEditor : public juce::TextEditor
{
public:
    explicit OrvDialogTextEditor (const juce::String& name = {});

    std::function<void()> onConfirm;

    void returnPressed() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvDialogTextEditor)
};

} // namespace tolvar::OrvDialog
