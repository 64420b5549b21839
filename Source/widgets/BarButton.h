#pragma once

#include "HoverAnimation.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

namespace tolvar
{

// The system's text button: a rounded bar, drawn by itself in one of three styles, whose highlight fades
// in and out with an animated hover amount. A right-click runs onRightClick instead of clicking, and keys
// never click it (they belong to the editor's shortcuts).
//
// Properties read from the component: "hoverARGB" (int) the filled style's hover colour, which also
// switches the tint on; "isPresetDisplay" (bool) text centred over the full width; "menuHoverLock" (bool)
// leaving the button keeps the highlight while a menu opened from it is showing.
class BarButton : public juce::Button
{
public:
    enum Corner { topLeft, topRight, bottomLeft, bottomRight };

    BarButton (const juce::String& name, const juce::Font& font);

    std::function<void (const juce::MouseEvent&)> onRightClick;

    void setFilledStyle();
    void setShadedStyle();
    void setCustomColours (juce::Colour fill, juce::Colour text);
    void setAlwaysUseHoverColour();
    void setCornerRadius (float radius);
    float getCornerRadius() const noexcept { return cornerRadius; }
    void setRoundedCorners (bool topLeftRounded, bool topRightRounded, bool bottomLeftRounded, bool bottomRightRounded);
    bool getRoundedCorners (bool& topLeftRounded, bool& topRightRounded, bool& bottomLeftRounded,
                            bool& bottomRightRounded) const;
    bool hasRoundedCorners() const;
    void setDrawOutline (bool shouldDraw);
    void setActive (bool shouldBeActive);
    bool isActive() const noexcept { return active; }
    void setBrightText (bool bright);
    void setTextJustification (juce::Justification justification);
    void setTextInset (int inset);
    void setFont (const juce::Font& newFont);
    // Text at the end of the button's text that a too-long text never loses: the part before it is
    // shortened with an ellipsis instead (the preset name keeps its " * ").
    void setKeptEnding (const juce::String& ending);
    // The text as drawn, shortened to fit.
    juce::String getShownText() const;

    // Fades the highlight in (true) or out (false), e.g. while a menu opened from the button shows.
    void animateHover (bool hovered) { animateHoverTo (hovered ? 1.0f : 0.0f); }
    float getHoverAmount() const noexcept { return hover.getValue(); }

    // One 16 ms animation step; the timer calls it, tests call it directly with a controlled clock.
    void advanceHoverAnimation() { hover.advance(); }
    bool isHoverAnimating() const { return hover.isAnimating(); }

    // True while the button delivers a click the user made (mouse or assistive technology), as opposed
    // to a click that code caused by changing the toggle state, such as a parameter attachment.
    bool isHandlingUserClick() const noexcept { return handlingUserClick; }

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    bool keyPressed (const juce::KeyPress&) override { return false; }
    void handleCommandMessage (int commandId) override;

protected:
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

private:
    void animateHoverTo (float target) { hover.animateTo (target); }
    void deliverUserClick (const std::function<void()>& deliver);

    juce::Colour fillColour() const;
    juce::Colour textColour() const;
    juce::Path shapeWithin (juce::Rectangle<float> area, float radius) const;
    bool isPresetDisplay() const;
    juce::Rectangle<int> textArea() const;
    void paintText (juce::Graphics& g);
    void paintOutline (juce::Graphics& g);
    void paintHoverRing (juce::Graphics& g);

    juce::Font font;
    bool active = false;
    bool drawOutline = false;
    bool brightText = false;
    float cornerRadius = 12.0f;
    std::array<bool, 4> roundedCorners { true, true, true, true };
    bool filledStyle = false;
    bool shadedStyle = false;
    bool alwaysUseHoverColour = false;
    bool customColours = false;
    juce::Colour customFill, customText;
    bool rightClickConsumed = false;
    bool handlingUserClick = false;
    HoverAnimator hover { *this };
    juce::Justification textJustification { juce::Justification::centred };
    int textInset = 0;
    juce::String keptEnding;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BarButton)
};

} // namespace tolvar
