/*
 * Maps key presses to the editor's command ids and sends them through handleCommandMessage().
 * keyPressed() drops every key while the editor is gone or closing, or while a text editor has
 * focus. The command-modifier keys (zoom, undo, redo) then act at once. Only after them are the
 * open dialog, the SHORTCUTS setting and the open preset list checked before plain letters and
 * Shift+arrows. Both mapping functions return 0 for no command.
 */
#include "editor/InfoKeyListener.h"

#include "editor/TolvarAudioProcessorEditor.h"

namespace tolvar
{
using namespace commands;

InfoKeyListener::InfoKeyListener (TolvarAudioProcessorEditor& e) : editor (&e) {}

int InfoKeyListener::commandFor (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    // Any Ctrl, Cmd or Alt rules out a plain shortcut; Shift does not, so Shift+A still lowers to
    // 'a' and gives cmdToggleSlot.
    if (mods.isCtrlDown() || mods.isCommandDown() || mods.isAltDown())
        return 0;

    switch (juce::CharacterFunctions::toLowerCase (key.getTextCharacter()))
    {
        case 'i': return cmdToggleAdvancedPanel;
        case 'a': return cmdToggleSlot;
        case 'b': return cmdToggleBypass;
        case 'c': return cmdCopySlotToOther;
        case 'g': return cmdToggleTuningPanel;
        case 'm': return cmdCycleLimiterMode;
        case 'p': return cmdTogglePresetList;
        default: break;
    }

    // The arrows act only with Shift held.
    if (mods.isShiftDown())
    {
        if (key.getKeyCode() == juce::KeyPress::rightKey)
            return cmdNextPreset;
        if (key.getKeyCode() == juce::KeyPress::leftKey)
            return cmdPreviousPreset;
    }
    return 0;
}

int InfoKeyListener::modifierCommandFor (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    // The command modifier must be held and Alt must not be.
    if (! mods.isCommandDown() || mods.isAltDown())
        return 0;

    const auto code = key.getKeyCode();
    const auto text = key.getTextCharacter();
    // A key matches c when its code is c, its typed character lowers to c, or its code is c in
    // upper case, so 'z' matches whichever form is reported.
    const auto is = [code, text] (juce::juce_wchar c) {
        return code == (int) c || juce::CharacterFunctions::toLowerCase (text) == c || code == (int) juce::CharacterFunctions::toUpperCase (c);
    };
    // Shift turns undo into redo.
    if (is ('z'))
        return mods.isShiftDown() ? cmdRedo : cmdUndo;
    if (is ('y'))
        return cmdRedo;
    if (is ('+') || is ('=') || code == juce::KeyPress::numberPadAdd)
        return cmdZoomIn;
    if (is ('-') || is ('_') || code == juce::KeyPress::numberPadSubtract)
        return cmdZoomOut;
    if (is ('0') || code == juce::KeyPress::numberPad0)
        return cmdZoomReset;
    return 0;
}

bool InfoKeyListener::isTyping() const
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    // A focused text editor, or any component inside one, counts as typing.
    return focused != nullptr
        && (dynamic_cast<juce::TextEditor*> (focused) != nullptr
            || focused->findParentComponentOfClass<juce::TextEditor>() != nullptr);
}

bool InfoKeyListener::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    auto* e = editor.getComponent();
    if (e == nullptr || e->isClosing || isTyping())
        return false;

    // Modifier commands act before the dialog and SHORTCUTS checks below.
    if (const auto command = modifierCommandFor (key); command != 0)
    {
        e->handleCommandMessage (command);
        return true;
    }

    if (e->getOpenDialog() != nullptr)
        return false;
    if (! e->processor.settings.uiShortcutsEnabled.load())
        return false;

    const auto command = commandFor (key);
    if (command == 0)
        return false;
    // While the preset list is open only the key that toggles it gets through.
    if (e->getPresetCallout() != nullptr && command != cmdTogglePresetList)
        return false;

    e->handleCommandMessage (command);
    return true;
}
} // namespace tolvar
