#pragma once

#include "BarButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace tolvar::OrvDialog
{

// The pieces every dialog content shares: the "Orvane  |" caption followed by the title on one header
// line, the message, and the 128 x 32 filled buttons that turn pink under the mouse.
namespace DialogLook
{
    inline const juce::String captionText { "Orvane  |" };
    constexpr int buttonWidth = 128;
    constexpr int buttonHeight = 32;
    constexpr int buttonGap = 20;                          // between confirm and cancel
    constexpr int buttonPairWidth = 2 * buttonWidth + buttonGap;
    constexpr int buttonsFromBottom = 54;

    juce::Font captionFont();
    juce::Font textFont (float height = 16.0f);

    void styleCaption (juce::Label& label);
    void styleTitle (juce::Label& label, const juce::String& title);
    void styleMessage (juce::Label& label, const juce::String& message, float fontHeight = 16.0f);
    void styleButton (BarButton& button);

    // Caption and title side by side from (12, 6): the caption exactly as wide as its text, the title
    // taking the rest of the line. headerHeight is the height of the whole header band.
    void layoutHeader (juce::Label& caption, juce::Label& title, int contentWidth, int headerHeight);

    // Confirm (and cancel, if shown) centred at H - 54.
    void layoutButtons (BarButton& confirm, BarButton& cancel, int contentWidth, int contentHeight);
} // namespace DialogLook

} // namespace tolvar::OrvDialog
