#pragma once

#include "TextInputContent.h"

namespace tolvar::OrvDialog
{

// The save-name dialog: a compact text entry (640 x 224) with a smaller message and a "SAVE" button.
class PresetNameContent : public TextInputContent
{
public:
    PresetNameContent (const juce::String& title, const juce::String& message, const juce::String& initialText);

    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetNameContent)
};

} // namespace tolvar::OrvDialog
