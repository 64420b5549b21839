#include "editor/InfoKeyListener.h"

#include "editor/TolvarAudioProcessorEditor.h"

namespace tolvar
{
using namespace commands;

InfoKeyListener::InfoKeyListener (TolvarAudioProcessorEditor& e) : editor (&e) {}

int InfoKeyListener::commandFor (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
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

    if (mods.isShiftDown())
    {
        if (key.getKeyCode() == juce::KeyPress::rightKey)
            return cmdNextPreset;
        if (key.getKeyCode() == juce::KeyPress::leftKey)
            return cmdPreviousPreset;
    }
    return 0;
}

bool InfoKeyListener::isTyping() const
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    return focused != nullptr
        && (dynamic_cast<juce::TextEditor*> (focused) != nullptr
            || focused->findParentComponentOfClass<juce::TextEditor>() != nullptr);
}

bool InfoKeyListener::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    auto* e = editor.getComponent();
    if (e == nullptr || e->isClosing || isTyping() || e->getOpenDialog() != nullptr)
        return false;
    if (! e->processor.settings.uiShortcutsEnabled.load())
        return false;

    const auto command = commandFor (key);
    if (command == 0)
        return false;
    if (e->getPresetCallout() != nullptr && command != cmdTogglePresetList)
        return false;

    e->handleCommandMessage (command);
    return true;
}
} // namespace tolvar
