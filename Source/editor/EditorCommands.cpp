// The editor's commands (run by the keyboard shortcuts) and the switch between the side panels.

#include "editor/TolvarAudioProcessorEditor.h"

#include "editor/EditorTiming.h"

namespace tolvar
{
using namespace commands;

void TolvarAudioProcessorEditor::handleCommandMessage (int commandId)
{
    if (! isEditorCommand (commandId))
    {
        juce::AudioProcessorEditor::handleCommandMessage (commandId);
        return;
    }
    if (isClosing)
        return;

    // Commands that act as a click go through the button, flash included.
    const auto clickAsCommand = [this] (juce::Button& button) {
        const juce::ScopedValueSetter<bool> asCommand (commandClickInProgress, true);
        buttonClicked (&button);
    };

    switch (commandId)
    {
        case cmdToggleAdvancedPanel:
        {
            const juce::ScopedValueSetter<bool> asCommand (commandClickInProgress, true);
            plusButton.setToggleState (! plusButton.getToggleState(), juce::sendNotificationSync);
            break;
        }
        case cmdToggleSlot:
            switchSlot (1 - activeSlot());
            break;
        case cmdToggleBypass:
            if (auto* bypass = parameter (ids::bypassOn))
            {
                bypass->beginChangeGesture();
                bypass->setValueNotifyingHost (bypass->getValue() < 0.5f ? 1.0f : 0.0f);
                bypass->endChangeGesture();
            }
            break;
        case cmdCopySlotToOther:
        {
            const auto from = activeSlot(), to = 1 - from;
            bool copied = false;
            edits.recordOn (to, from == 0 ? "copy A to B" : "copy B to A", [&] { copied = processor.copySlot (from, to); });
            if (copied)
            {
                refreshSlotFromProcessor (to);
                flashSlot (to);
            }
            break;
        }
        case cmdCycleLimiterMode:
            clickAsCommand (limiterModeButton);
            break;
        case cmdTogglePresetList:
            clickPresetDisplay();
            break;
        case cmdNextPreset:
            clickAsCommand (nextButton);
            break;
        case cmdPreviousPreset:
            clickAsCommand (previousButton);
            break;
        case cmdToggleTuningPanel:
            toggleTuningPanel();
            break;
        case cmdZoomIn:
            zoom.step (+1);
            break;
        case cmdZoomOut:
            zoom.step (-1);
            break;
        case cmdZoomReset:
            zoom.reset();
            break;
        case cmdUndo:
            undo();
            break;
        case cmdRedo:
            redo();
            break;
        default:
            break;
    }
}

bool TolvarAudioProcessorEditor::undo()
{
    dismissStateMenu();
    if (! edits.undo())
        return false;
    resyncFromProcessor();
    return true;
}

bool TolvarAudioProcessorEditor::redo()
{
    dismissStateMenu();
    if (! edits.redo())
        return false;
    resyncFromProcessor();
    return true;
}

// Follows the "+" toggle. The two side panels share one place; opening one replaces the other.
void TolvarAudioProcessorEditor::openAdvancedPanel (bool shouldBeOpen)
{
    if (shouldBeOpen)
    {
        if (tuningPanel.isVisible())
            fadePanelOut (tuningPanel, timing::panelReplaceFadeMs);
        fadePanelIn (advancedPanel);
    }
    else
    {
        fadePanelOut (advancedPanel, timing::panelFadeOutMs);
    }
    updateLayering();
}

void TolvarAudioProcessorEditor::toggleTuningPanel()
{
    dismissStateMenu();

    if (tuningPanel.isVisible())
    {
        fadePanelOut (tuningPanel, timing::panelFadeOutMs);
    }
    else
    {
        if (advancedPanel.isVisible())
            fadePanelOut (advancedPanel, timing::panelReplaceFadeMs);
        fadePanelIn (tuningPanel);
    }
    updateLayering();
}
} // namespace tolvar
