#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tolvar
{

// Invisible hit-box buttons laid over parts of the background art: only a dark rounded shade shows, while
// the button is hovered or pressed, and the button's text never does. A button that animates its hover
// (a HoverAmountSource) shades in proportion to that amount.
class OrvaneHitboxLNF : public juce::LookAndFeel_V4
{
public:
    static constexpr float cornerRadius = 12.0f;
    static constexpr float fullShadeAlpha = 0.8f;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}
};

} // namespace tolvar
