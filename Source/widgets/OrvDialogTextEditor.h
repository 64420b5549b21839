#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace tolvar::OrvDialog
{

// The text field of the in-window text-entry dialogs: Return confirms through onConfirm. Escape is used
// up by the field, so a stray Escape while typing a name never throws the name away; the dialog's
// CANCEL button (or Escape once the field has lost the focus) cancels.
class OrvDialogTextEditor : public juce::TextEditor
{
public:
    explicit OrvDialogTextEditor (const juce::String& name = {});

    std::function<void()> onConfirm;

    void returnPressed() override;
    bool keyPressed (const juce::KeyPress& key) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvDialogTextEditor)
};

} // namespace tolvar::OrvDialog
