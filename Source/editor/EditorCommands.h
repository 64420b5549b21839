#pragma once

// The editor's commands, run by the keyboard shortcuts, the zoom keys and undo and redo. The IDs live in a range
// of their own ("Tlv" followed by a number), far from the IDs JUCE posts to components (a button's
// click, a call-out's dismissal).
namespace tolvar::commands
{
enum Id : int
{
    cmdToggleAdvancedPanel = 0x546c7601,
    cmdToggleSlot,
    cmdToggleBypass,
    cmdCopySlotToOther,
    cmdCycleLimiterMode,
    cmdTogglePresetList,
    cmdNextPreset,
    cmdPreviousPreset,
    cmdToggleTuningPanel,
    cmdZoomIn,
    cmdZoomOut,
    cmdZoomReset,
    cmdUndo,
    cmdRedo
};

inline bool isEditorCommand (int id) noexcept { return id >= cmdToggleAdvancedPanel && id <= cmdRedo; }
} // namespace tolvar::commands
