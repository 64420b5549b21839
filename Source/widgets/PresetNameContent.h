#pragma once

#include "TextInputContent.h"

#include <functional>

namespace tolvar::OrvDialog
{

// The save-name dialog: a compact text entry (640 x 224) with a smaller message and a "SAVE" button.
// Below the field a note can say, as the user types, what becomes of the name (the name a file will
// really get, or that it cannot be used); the owner supplies the words.
class PresetNameContent : public TextInputContent
{
public:
    PresetNameContent (const juce::String& title, const juce::String& message, const juce::String& initialText);

    // Installs what the note says for a typed text (empty: no note) and shows it for the current text.
    void setNameNote (std::function<juce::String (const juce::String& typed)> noteFor);

    void resized() override;

    juce::Label noteLabel;

private:
    void updateNote();

    std::function<juce::String (const juce::String&)> noteForText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetNameContent)
};

} // namespace tolvar::OrvDialog
