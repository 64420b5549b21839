#pragma once

#include <juce_graphics/juce_graphics.h>

// Every rectangle of the editor, in the editor's own units relative to the parent. The layout is
// 896 x 528 units; the window shows it at the user's zoom (100 to 200 %), and the artwork is drawn
// at twice the layout's size.
namespace tolvar::layout
{
using Box = juce::Rectangle<int>;

inline constexpr int width = 896;
inline constexpr int height = 528;

// Top bar: one row, positions derived from the right edge leftwards.
inline constexpr int barY = 15;
inline constexpr int barHeight = 34;
inline constexpr int barButtonWidth = 34;

struct TopBar
{
    Box previous, presetDisplay, next, slotA, slotB, plus, bypass;
};

inline TopBar topBar (int editorWidth = width)
{
    const auto row = [] (int x, int w) { return Box (x, barY, w, barHeight); };
    const int bypassX = editorWidth - 98;
    const int plusX = bypassX - 46;
    const int slotBX = plusX - 46;
    const int slotAX = slotBX - barButtonWidth;
    const int nextX = slotAX - 46;
    const int displayX = 206;

    return { row (172, barButtonWidth), row (displayX, nextX - displayX), row (nextX, barButtonWidth),
             row (slotAX, barButtonWidth), row (slotBX, barButtonWidth), row (plusX, barButtonWidth),
             row (bypassX, 50) };
}

// Main surface.
inline const Box resoKnob { 48, 112, 80, 80 };
inline const Box gritKnob { 48, 240, 80, 80 };
inline const Box lowMixKnob { 48, 368, 80, 80 };
inline const Box freqLowKnob { 152, 112, 208, 208 };
inline const Box freqHiKnob { 536, 112, 208, 208 };
inline const Box widthKnob { 768, 240, 80, 80 };
inline const Box hiMixKnob { 768, 368, 80, 80 };
inline const Box outKnob { 408, 368, 80, 80 };
inline const Box lowDriveFader { 144, 392, 224, 46 };
inline const Box hiDriveFader { 528, 392, 224, 46 };
inline const Box meter { 425, 76, 48, 272 };
inline const Box matchButton { 384, 490, 128, 28 };
inline const Box logoHitbox { 32, 0, 128, 64 };
inline const Box linksPanel { 8, 72, 240, 208 };
inline const Box advancedPanel { 648, 72, 240, 352 };
inline const Box tuningPanel { 648, 72, 240, 352 };

// Where a command that changed something hidden (the limiter mode, its panel closed) says so: centred
// just below the top bar.
inline const juce::Point<int> commandNoticeCentre { 448, 88 };

// A caption sits 16 px below its knob and 16 px wider on each side.
inline Box knobLabel (Box knob) { return { knob.getX() - 16, knob.getBottom() + 16, knob.getWidth() + 32, 16 }; }
// A fader's caption overlaps the fader's lower 8 px.
inline Box faderLabel (Box fader) { return { fader.getX(), fader.getBottom() - 8, fader.getWidth(), 16 }; }
inline Box bypassOverlay (int editorWidth, int editorHeight)
{
    return { 0, 60, editorWidth, juce::jmax (0, editorHeight - 60) };
}

// Links panel: the zoom row, then the three buttons.
inline const Box zoomControl { 32, 24, 176, 32 };
inline const Box manualButton { 56, 72, 128, 32 };
inline const Box websiteButton { 56, 112, 128, 32 };
inline const Box shortcutsButton { 56, 152, 128, 32 };

// Both side panels open with the same row of tabs, ADVANCED and TUNING, which switches between them.
inline const Box panelTabs { 24, 16, 192, 28 };

// Advanced panel.
inline const Box limiterModeButton { 56, 60, 128, 32 };
inline const Box trafoButton { 56, 100, 128, 32 };
inline const Box polarityButton { 56, 140, 60, 32 };
inline const Box delayControl { 124, 140, 60, 32 };
inline const Box inputKnob { 16, 196, 64, 64 };
inline const Box headroomKnob { 88, 196, 64, 64 };
inline const Box mixKnob { 160, 196, 64, 64 };
inline const Box inputLabel { 16, 268, 64, 16 };
inline const Box headroomLabel { 72, 268, 96, 16 };
inline const Box mixLabel { 160, 268, 64, 16 };
inline const Box versionLabel { 16, 312, 208, 16 };

// Tuning panel: the resonance order, V3 and HQ side by side, then two rows of three knobs, each with
// its caption below it, clear of the row under it.
inline const Box resoOrderButton { 32, 60, 176, 32 };
inline const Box v3Button { 32, 100, 84, 32 };
inline const Box hqButton { 124, 100, 84, 32 };
inline constexpr int tuningColumnX[3] { 16, 88, 160 };
inline constexpr int tuningRowY[2] { 148, 248 };
inline constexpr int tuningKnobSize = 64;

inline Box tuningKnob (int index)
{
    return { tuningColumnX[index % 3], tuningRowY[index / 3], tuningKnobSize, tuningKnobSize };
}

inline Box tuningLabel (int index)
{
    const auto knob = tuningKnob (index);
    return { knob.getX(), knob.getBottom() + 8, tuningKnobSize, 16 };
}
} // namespace tolvar::layout
