#pragma once

#include "HoverAmountSource.h"
#include "HoverAnimation.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace tolvar
{

// An invisible button over a part of the background art (the maker's logo). OrvaneHitboxLNF draws it as
// a dark shade whose strength is the animated hover amount, so the shade fades in and out over 150 ms.
class HitboxButton : public juce::TextButton, public HoverAmountSource
{
public:
    explicit HitboxButton (const juce::String& name = {});

    float getHoverAmount() const override { return hover.getValue(); }

    // One 16 ms animation step; the timer calls it, tests call it directly with a controlled clock.
    void advanceHoverAnimation() { hover.advance(); }
    bool isHoverAnimating() const { return hover.isAnimating(); }

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    using juce::TextButton::mouseUp;

private:
    void animateHoverTo (float target) { hover.animateTo (target); }

    HoverAnimator hover { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HitboxButton)
};

} // namespace tolvar
