#include "HitboxButton.h"

#include "WidgetClock.h"

namespace tolvar
{

HitboxButton::HitboxButton (const juce::String& name) : juce::TextButton (name) {}

HitboxButton::~HitboxButton()
{
    stopTimer();
}

void HitboxButton::animateHoverTo (float target)
{
    hover.startTowards (target, WidgetClock::now());
    startTimer (HoverAnimation::stepIntervalMs);
}

void HitboxButton::advanceHoverAnimation()
{
    if (hover.step (WidgetClock::now()))
        stopTimer();

    repaint();
}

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

void HitboxButton::mouseUp (const juce::MouseEvent& e)
{
    juce::TextButton::mouseUp (e);
}

} // namespace tolvar
