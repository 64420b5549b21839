#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tolvar
{
class TolvarAudioProcessorEditor;

// Turns the editor's keyboard shortcuts into its commands:
//   I advanced panel, G tuning panel, A other slot, C copy slot onto the other, B bypass,
//   M limiter mode, P preset list, Shift+Right / Shift+Left next / previous preset.
// Letters ignore case but not Ctrl, Cmd or Alt (those belong to the host). Nothing acts while
// the user types in a text field, while a dialog is open, or while SHORTCUTS is off; while the
// preset list is open only P (closing it) acts.
//
// The zoom, undo and redo keys carry the platform's command modifier (Ctrl on Linux and Windows,
// Cmd on macOS): "+" or "=" zooms in, "-" out, "0" back to 100 %; Z undoes, Shift+Z and Y redo.
// They act whenever the user is not typing in a text field (whose own keys win), whatever
// SHORTCUTS says. Holds the editor weakly.
class InfoKeyListener : public juce::KeyListener
{
public:
    explicit InfoKeyListener (TolvarAudioProcessorEditor& editor);

    bool keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent) override;

    // The command a key stands for, or 0 for none; the state checks above are not applied here.
    static int commandFor (const juce::KeyPress& key);
    // The commands of keys held with the command modifier: zoom, undo and redo.
    static int modifierCommandFor (const juce::KeyPress& key);

private:
    bool isTyping() const;

    juce::Component::SafePointer<TolvarAudioProcessorEditor> editor;
};
} // namespace tolvar
