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
            clickAsCommand (plusButton); // the flash only: "+" itself would close whichever panel is open
            showSidePanel (openSidePanel() == SidePanel::advanced ? SidePanel::none : SidePanel::advanced);
            break;
        case cmdToggleSlot:
            switchSlot (1 - activeSlot());
            break;
        case cmdToggleBypass:
            if (auto* bypass = parameter (ids::bypassOn))
            {
                clickAsCommand (bypassButton); // the flash only: the parameter changes here, as one gesture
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
            showLimiterModeNotice();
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

TolvarAudioProcessorEditor::SidePanel TolvarAudioProcessorEditor::openSidePanel() const
{
    // A panel fading out is already hidden: only the one coming or staying counts as open.
    if (advancedPanel.isVisible())
        return SidePanel::advanced;
    if (tuningPanel.isVisible())
        return SidePanel::tuning;
    return SidePanel::none;
}

// The two side panels share one place: opening one replaces the other (a quicker fade), closing fades
// the open one out. "+" follows whatever is open.
void TolvarAudioProcessorEditor::showSidePanel (SidePanel which)
{
    dismissStateMenu();

    const std::pair<SidePanel, InfoPanel*> panels[] { { SidePanel::advanced, &advancedPanel },
                                                      { SidePanel::tuning, &tuningPanel } };
    for (auto [kind, panel] : panels)
        if (kind != which && panel->isVisible())
            fadePanelOut (*panel, which == SidePanel::none ? timing::panelFadeOutMs : timing::panelReplaceFadeMs);

    for (auto [kind, panel] : panels)
        if (kind == which && ! panel->isVisible())
            fadePanelIn (*panel);

    showPlusState();
    updateLayering();
}

void TolvarAudioProcessorEditor::toggleTuningPanel()
{
    showSidePanel (openSidePanel() == SidePanel::tuning ? SidePanel::none : SidePanel::tuning);
}
} // namespace tolvar
