/*
 * Draws a juce::Button as a filled, shaded or plain bar and routes its mouse and accessibility
 * input. Setters store a look choice and repaint; paintButton fills the shape from shapeWithin
 * with fillColour, draws getShownText in textArea, then adds the outline and, in the plain style
 * only, a white hover ring. The hover amount comes from the HoverAnimator, which mouse events
 * steer towards 1 or 0 and which the colours read. Left clicks and triggerClick pass through
 * deliverUserClick; a right press goes to onRightClick and its release is swallowed.
 */
#include "BarButton.h"

#include "Palette.h"
#include "TextFit.h"
#include "WidgetClock.h"

namespace tolvar
{
namespace
{
    // Hover amounts at or below this count as no hover, so a fade that has nearly ended draws
    // neither tint nor ring.
    constexpr float visibleHover = 0.001f;

    juce::Colour colourFromARGBProperty (const juce::var& value)
    {
        // Through int64 so an ARGB stored as a signed int keeps its bits: -65536 becomes
        // 0xFFFF0000, opaque red.
        return juce::Colour (static_cast<juce::uint32> (static_cast<juce::int64> (value)));
    }
} // namespace

BarButton::BarButton (const juce::String& name, const juce::Font& buttonFont)
    : juce::Button (name), font (buttonFont)
{
    setButtonText (name);
}

//==============================================================================
void BarButton::setFilledStyle() { filledStyle = true; repaint(); }

void BarButton::setShadedStyle() { shadedStyle = true; repaint(); }

void BarButton::setCustomColours (juce::Colour fill, juce::Colour textColourToUse)
{
    customFill = fill;
    customText = textColourToUse;
    customColours = true;
    repaint();
}

void BarButton::setAlwaysUseHoverColour() { alwaysUseHoverColour = true; repaint(); }

void BarButton::setCornerRadius (float radius) { cornerRadius = radius; repaint(); }

void BarButton::setRoundedCorners (bool topLeftRounded, bool topRightRounded, bool bottomLeftRounded,
                                   bool bottomRightRounded)
{
    roundedCorners = { topLeftRounded, topRightRounded, bottomLeftRounded, bottomRightRounded };
    repaint();
}

bool BarButton::getRoundedCorners (bool& topLeftRounded, bool& topRightRounded, bool& bottomLeftRounded,
                                   bool& bottomRightRounded) const
{
    topLeftRounded = roundedCorners[topLeft];
    topRightRounded = roundedCorners[topRight];
    bottomLeftRounded = roundedCorners[bottomLeft];
    bottomRightRounded = roundedCorners[bottomRight];
    return true;
}

bool BarButton::hasRoundedCorners() const
{
    // Rounding needs both a positive radius and at least one corner flagged; otherwise shapeWithin
    // draws a plain rectangle.
    return cornerRadius > 0.0f && std::any_of (roundedCorners.begin(), roundedCorners.end(), [] (bool b) { return b; });
}

void BarButton::setDrawOutline (bool shouldDraw) { drawOutline = shouldDraw; repaint(); }

void BarButton::setActive (bool shouldBeActive)
{
    // std::exchange returns the old value, so only an actual change repaints.
    if (std::exchange (active, shouldBeActive) != shouldBeActive)
        repaint();
}

void BarButton::setBrightText (bool bright) { brightText = bright; repaint(); }

void BarButton::setTextJustification (juce::Justification justification)
{
    textJustification = justification;
    repaint();
}

void BarButton::setTextInset (int inset) { textInset = inset; repaint(); }

void BarButton::setFont (const juce::Font& newFont) { font = newFont; repaint(); }

void BarButton::setKeptEnding (const juce::String& ending)
{
    if (std::exchange (keptEnding, ending) != ending)
        repaint();
}

juce::String BarButton::getShownText() const
{
    // A pixel to spare, so that the drawing never finds the fitted text too wide after all.
    return fitWithKeptEnding (getButtonText(), keptEnding, font, (float) juce::jmax (0, textArea().getWidth() - 1));
}

//==============================================================================
//==============================================================================
void BarButton::mouseEnter (const juce::MouseEvent& e)
{
    juce::Button::mouseEnter (e);
    animateHoverTo (1.0f);
}

void BarButton::mouseExit (const juce::MouseEvent& e)
{
    juce::Button::mouseExit (e);

    // While a menu opened from the button is showing, leaving it keeps the highlight.
    if (! static_cast<bool> (getProperties().getWithDefault ("menuHoverLock", false)))
        animateHoverTo (0.0f);
}

void BarButton::mouseDown (const juce::MouseEvent& e)
{
    // A press lights the button even when no mouseEnter came before it.
    animateHoverTo (1.0f);

    if (e.mods.isRightButtonDown())
    {
        // A right-click belongs to onRightClick alone: the button never goes down and never clicks.
        rightClickConsumed = true;

        if (onRightClick)
            onRightClick (e);

        return;
    }

    rightClickConsumed = false;
    juce::Button::mouseDown (e);
}

void BarButton::mouseUp (const juce::MouseEvent& e)
{
    // Clears the flag as it tests it, so the release after a right press never reaches Button and
    // the next left release is handled normally.
    if (std::exchange (rightClickConsumed, false))
        return;

    deliverUserClick ([this, &e] { juce::Button::mouseUp (e); });
}

void BarButton::handleCommandMessage (int commandId)
{
    // triggerClick(), used by assistive technology's press action, arrives here.
    deliverUserClick ([this, commandId] { juce::Button::handleCommandMessage (commandId); });
}

void BarButton::deliverUserClick (const std::function<void()>& deliver)
{
    // The click may delete the button (a menu closing itself): the flag is only reset if it is still there.
    const SafePointer<BarButton> self (this);
    // Listeners that Button's click handling calls inside deliver() see isHandlingUserClick() as
    // true; clicks caused by code never pass here.
    handlingUserClick = true;
    deliver();
    if (self != nullptr)
        handlingUserClick = false;
}

//==============================================================================
juce::Colour BarButton::fillColour() const
{
    const float amount = hover.getValue();

    // The filled style is checked first, so it wins when both styles were set.
    if (filledStyle)
    {
        const auto base = customColours ? customFill : Palette::graphite;
        const auto& props = getProperties();
        const bool hasHoverColour = props.contains ("hoverARGB");

        // Without a hoverARGB property or setAlwaysUseHoverColour, or with hover still invisible,
        // the base colour stays; with amount 0.5 the result lies halfway to the hover colour.
        if (! ((alwaysUseHoverColour || hasHoverColour) && amount > visibleHover))
            return base;

        const auto hoverColour = hasHoverColour ? colourFromARGBProperty (props["hoverARGB"]) : Palette::hoverPink;
        return base.interpolatedWith (hoverColour, juce::jmin (amount, 1.0f));
    }

    if (shadedStyle)
        return Palette::charcoal.interpolatedWith (Palette::slate, isEnabled() ? juce::jlimit (0.0f, 1.0f, amount) : 0.0f);

    return Palette::slate;
}

juce::Colour BarButton::textColour() const
{
    if (filledStyle)
    {
        if (brightText)
            return juce::Colours::white;

        return customColours ? customText : juce::Colours::white;
    }

    if (shadedStyle && ! isEnabled())
        return Palette::ink;

    // The plain and enabled shaded styles turn cream when toggled on, marked active or set to
    // bright text.
    return (getToggleState() || active || brightText) ? Palette::cream : Palette::ink;
}

juce::Path BarButton::shapeWithin (juce::Rectangle<float> area, float radius) const
{
    juce::Path path;

    if (hasRoundedCorners())
        path.addRoundedRectangle (area.getX(), area.getY(), area.getWidth(), area.getHeight(), radius, radius,
                                  roundedCorners[topLeft], roundedCorners[topRight], roundedCorners[bottomLeft],
                                  roundedCorners[bottomRight]);
    else
        path.addRectangle (area);

    return path;
}

bool BarButton::isPresetDisplay() const
{
    return static_cast<bool> (getProperties().getWithDefault ("isPresetDisplay", false));
}

juce::Rectangle<int> BarButton::textArea() const
{
    const int width = getWidth();
    const int height = juce::jmax (0, getHeight());

    if (textInset >= 1 && ! isPresetDisplay())
        return { textInset + 1, 0, juce::jmax (0, juce::jmax (0, width - 2 - textInset) - textInset), height };

    return { 1, 0, juce::jmax (0, width - 2), height };
}

void BarButton::paintButton (juce::Graphics& g, bool, bool)
{
    g.setColour (fillColour());
    g.fillPath (shapeWithin (getLocalBounds().toFloat(), cornerRadius));

    paintText (g);

    if (drawOutline)
        paintOutline (g);

    if (! filledStyle && ! shadedStyle && hover.getValue() > visibleHover)
        paintHoverRing (g);
}

void BarButton::paintText (juce::Graphics& g)
{
    // A preset display is always centred, whatever setTextJustification chose.
    const auto justification = isPresetDisplay() ? juce::Justification (juce::Justification::centred)
                                                 : textJustification;
    g.setColour (textColour());
    g.setFont (font);
    g.drawText (getShownText(), textArea(), justification, true);
}

void BarButton::paintOutline (juce::Graphics& g)
{
    // The 2-pixel stroke centred 1 pixel in covers the outer two pixels exactly, and the radius
    // drops by 1 to stay concentric with the fill.
    const juce::Rectangle<float> inner (1.0f, 1.0f, (float) juce::jmax (0, getWidth() - 2),
                                        (float) juce::jmax (0, getHeight() - 2));
    g.setColour (Palette::ink);
    g.strokePath (shapeWithin (inner, juce::jmax (0.0f, cornerRadius - 1.0f)),
                  juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void BarButton::paintHoverRing (juce::Graphics& g)
{
    const float amount = juce::jlimit (0.0f, 1.0f, hover.getValue());
    // A 1-pixel stroke on half-pixel edges covers exactly the outermost row of pixels; alpha
    // follows hover, e.g. 0.5 gives 128.
    const juce::Rectangle<float> ring (0.5f, 0.5f, (float) juce::jmax (0, getWidth() - 1),
                                       (float) juce::jmax (0, getHeight() - 1));
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) juce::roundToInt (amount * 255.0f)));

    if (hasRoundedCorners())
        g.strokePath (shapeWithin (ring, juce::jmax (0.0f, cornerRadius - 0.5f)), juce::PathStrokeType (1.0f));
    else
        g.drawRect (getLocalBounds(), 1); // the same outline, on whole pixels: crisp instead of two half-lit rows

}

} // namespace tolvar
