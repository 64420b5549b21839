#pragma once

// Every time constant of the editor, in milliseconds, in one place.
namespace tolvar::timing
{
// Parameter changes are not mirrored as edits for this long after...
inline constexpr int slotSwitchSuppressMs = 60; // ...a slot switch
inline constexpr int presetLoadSuppressMs = 80; // ...a preset load

inline constexpr int presetListReopenBlockMs = 220; // a display click right after it closed the list
inline constexpr int clickAwayFollowUpMs = 220;     // the click-away layer goes after the links panel closed
inline constexpr int calloutFollowUpMs = 1;         // after a call-out was shown or hidden

inline constexpr int panelFadeInMs = 150;        // advanced, tuning and links panels, and the call-outs
inline constexpr int panelFadeOutMs = 150;       // a panel closed by its own control
inline constexpr int panelReplaceFadeMs = 100;   // a side panel replaced by the other one
inline constexpr int stateMenuFadeOutMs = 150;

inline constexpr int bypassFadeMs = 150;         // the bypass dimming rises to its hold and falls back
inline constexpr int buttonFlashRiseMs = 60, buttonFlashFallMs = 260;
inline constexpr int presetFlashRiseMs = 50, presetFlashFallMs = 300;

inline constexpr int parameterPickUpMs = 16;     // changes made on other threads reach the display
} // namespace tolvar::timing
