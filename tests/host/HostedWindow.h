#pragma once

// The plug-in's editor in a window of its own, as a host's plug-in window shows it.

#include <juce_audio_processors/juce_audio_processors.h>

namespace tolvar::hosttest
{
inline void pump (int ms = 30) { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }

// JUCE's window embedding in this test host posts callbacks about window events that do not
// check whether the window still exists: let them run before a window goes away.
inline void settleWindow() { pump (100); }

inline std::unique_ptr<juce::AudioProcessorEditor> openWindow (juce::AudioPluginInstance& plugin)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());
    if (editor != nullptr)
    {
        editor->addToDesktop (0);
        editor->setVisible (true);
        settleWindow();
    }
    return editor;
}

inline void closeWindow (std::unique_ptr<juce::AudioProcessorEditor>& editor)
{
    settleWindow();
    editor.reset();
    pump (5);
}
} // namespace tolvar::hosttest
