/*
 * Each pointer event goes to TextButton first, then retargets the hover animation from wherever it
 * is: entering or pressing heads for full shade, leaving for none.
 */
#include "HitboxButton.h"

namespace tolvar
{

HitboxButton::HitboxButton (const juce::String& name) : juce::TextButton (name) {}

void HitboxButton::mouseEnter (const juce::MouseEvent& e)
{
    juce::TextButton::mouseEnter (e);
    animateHoverTo (1.0f);
}

void HitboxButton::mouseExit (const juce::MouseEvent& e)
{
    juce::TextButton::mouseExit (e);
    animateHoverTo (0.0f);
}

void HitboxButton::mouseDown (const juce::MouseEvent& e)
{
    juce::TextButton::mouseDown (e);
    animateHoverTo (1.0f);
}

} // namespace tolvar
