#pragma once

#include <juce_graphics/juce_graphics.h>

// Where the editor puts its controls, in logical pixels (the background is drawn at twice this size).
// The background's shadows, frames and tracks must sit exactly under these.
namespace tolvar::art::layout
{

inline constexpr int editorWidth = 896;
inline constexpr int editorHeight = 528;
inline constexpr float artScale = 2.0f;
inline constexpr float topBarHeight = 64.0f;

struct Knob
{
    juce::Rectangle<float> bounds;
    bool large;
};

inline const Knob mainKnobs[] = {
    { { 48.0f, 112.0f, 80.0f, 80.0f }, false },    // RESO
    { { 48.0f, 240.0f, 80.0f, 80.0f }, false },    // GRIT
    { { 48.0f, 368.0f, 80.0f, 80.0f }, false },    // LOW MIX
    { { 152.0f, 112.0f, 208.0f, 208.0f }, true },  // FREQ LOW
    { { 536.0f, 112.0f, 208.0f, 208.0f }, true },  // FREQ HI
    { { 768.0f, 240.0f, 80.0f, 80.0f }, false },   // WIDTH
    { { 768.0f, 368.0f, 80.0f, 80.0f }, false },   // HI MIX
    { { 408.0f, 368.0f, 80.0f, 80.0f }, false },   // OUT
};

inline const juce::Rectangle<float> meter { 425.0f, 76.0f, 48.0f, 272.0f };
inline const juce::Rectangle<float> faders[] = { { 144.0f, 392.0f, 224.0f, 46.0f },
                                                 { 528.0f, 392.0f, 224.0f, 46.0f } };
inline const juce::Rectangle<float> makerLogoArea { 32.0f, 0.0f, 128.0f, 64.0f };
inline const juce::Rectangle<float> productLogoFrame { 766.0f, 82.0f, 100.0f, 42.0f };

// A horizontal fader insets its track by JUCE's thumb radius (12 px) on each side, and its thumb
// (40 x 46, disc centre 17.5 px from the top) travels that track minus its own width.
inline constexpr float faderTrackInset = 12.0f;
inline constexpr float thumbWidth = 40.0f;
inline constexpr float thumbDiscCentreY = 17.5f;

} // namespace tolvar::art::layout
