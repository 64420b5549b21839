/*
 * Draws a hit-box button's background as an ink-coloured rounded shade whose opacity is
 * fullShadeAlpha times a shade amount from 0 to 1.
 */
#include "OrvaneHitboxLNF.h"

#include "HoverAmountSource.h"
#include "Palette.h"

namespace tolvar
{

void OrvaneHitboxLNF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                            bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    float shade = 0.0f;

    // A HoverAmountSource's own amount wins over JUCE's highlight and down flags, so its shade
    // fades instead of switching.
    if (const auto* animated = dynamic_cast<const HoverAmountSource*> (&button))
        shade = animated->getHoverAmount();
    else if (shouldDrawButtonAsHighlighted || shouldDrawButtonAsDown)
        shade = 1.0f;

    if (shade <= 0.001f)
        return;

    g.setColour (Palette::ink.withAlpha (fullShadeAlpha * juce::jmin (shade, 1.0f)));
    g.fillRoundedRectangle (button.getLocalBounds().toFloat(), cornerRadius);
}

} // namespace tolvar
