/*
 * Fades a component that clicks pass through. flash() pulses it up and down a set number of times,
 * holdAt() rises to a level and stays there, and fadeOutAndHide() falls to zero and hides.
 * startFade() records each phase as a direction and a starting alpha. step() interpolates from
 * that alpha and, at the end of a phase, hands over to finishFadeIn() or finishFadeOut(). paint()
 * draws either a panel or a filled rectangle with optionally rounded corners.
 */
#include "EphemeralOverlay.h"

#include "PanelPainter.h"

namespace tolvar
{
EphemeralOverlay::EphemeralOverlay()
{
    setInterceptsMouseClicks (false, false);
    setVisible (false);
    setAlpha (0.0f);
}

EphemeralOverlay::~EphemeralOverlay()
{
    stopTimer();
}

void EphemeralOverlay::startFade (bool outwards, float fromAlpha)
{
    fadingOut = outwards;
    startAlpha = fromAlpha;
    elapsedTicks = 0;
}

void EphemeralOverlay::flash (float peak, int inMs, int outMs, int pulses, bool hold)
{
    peakAlpha = juce::jlimit (0.0f, 1.0f, peak);
    fadeInMs = inMs;
    fadeOutMs = outMs;
    pulsesLeft = pulses;
    holdAtPeak = hold;
    // A flash always restarts from alpha 0, whatever alpha was showing before.
    startFade (false, 0.0f);
    setAlpha (0.0f);
    setVisible (true);
    startTimer (tickMs);
}

void EphemeralOverlay::holdAt (float targetAlpha, int riseMs)
{
    peakAlpha = juce::jlimit (0.0f, 1.0f, targetAlpha);
    fadeInMs = riseMs;
    pulsesLeft = 1;
    holdAtPeak = true;
    // The rise starts from the current alpha, so an overlay that is already partly visible does
    // not jump.
    startFade (false, getAlpha());
    setVisible (true);
    startTimer (tickMs);
}

void EphemeralOverlay::fadeOutAndHide (int fallMs)
{
    fadeOutMs = fallMs;

    // An overlay that is hidden or nearly transparent is hidden at once instead of running a fade
    // from about zero.
    if (! isVisible() || getAlpha() <= 0.001f)
    {
        stopTimer();
        setAlpha (0.0f);
        setVisible (false);
        return;
    }

    // With one pulse left, finishFadeOut() hides the overlay after this fall.
    pulsesLeft = 1;
    holdAtPeak = false;
    startFade (true, getAlpha());
    startTimer (tickMs);
}

//==============================================================================
float EphemeralOverlay::fadeProgress (int lengthMs) const
{
    // Progress counts ticks at an assumed 60 per second, not clock time. For example, 18 ticks is
    // 0.3 s, which finishes a 300 ms fade. A length of 0 is treated as 1 ms, so the fade ends on
    // the first tick.
    const auto elapsedSeconds = (float) elapsedTicks / 60.0f;
    return juce::jlimit (0.0f, 1.0f, elapsedSeconds / ((float) juce::jmax (lengthMs, 1) / 1000.0f));
}

void EphemeralOverlay::step()
{
    ++elapsedTicks;

    if (! fadingOut)
    {
        const auto t = fadeProgress (fadeInMs);
        setAlpha (startAlpha + (peakAlpha - startAlpha) * t);
        if (t >= 1.0f)
            finishFadeIn();
    }
    else
    {
        const auto t = fadeProgress (fadeOutMs);
        // The fade-out scales the starting alpha toward zero: from 0.8 at t = 0.5 it gives 0.4.
        setAlpha ((1.0f - t) * startAlpha);
        if (t >= 1.0f)
            finishFadeOut();
    }

    repaint();
}

void EphemeralOverlay::finishFadeIn()
{
    if (holdAtPeak)
        stopTimer(); // stays at the peak until the owner changes it
    else
        startFade (true, peakAlpha);
}

void EphemeralOverlay::finishFadeOut()
{
    --pulsesLeft;

    // Example: pulses = 3 fades in again after the first and second falls and hides after the
    // third. A count of 0 or 1 gives a single pulse.
    if (! holdAtPeak && pulsesLeft > 0)
    {
        startFade (false, 0.0f);
        setAlpha (0.0f);
        return;
    }

    stopTimer();
    setVisible (false);
}

//==============================================================================
void EphemeralOverlay::setFillColour (juce::Colour newColour) { colour = newColour; repaint(); }
void EphemeralOverlay::setCornerRadius (float radius) { cornerRadius = radius; repaint(); }
void EphemeralOverlay::setUsePanelStyle (bool shouldUsePanel) { usePanelStyle = shouldUsePanel; repaint(); }

void EphemeralOverlay::setRoundedCorners (bool topLeft, bool topRight, bool bottomLeft, bool bottomRight)
{
    roundedCorners[0] = topLeft;
    roundedCorners[1] = topRight;
    roundedCorners[2] = bottomLeft;
    roundedCorners[3] = bottomRight;
    repaint();
}

void EphemeralOverlay::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    const bool allRounded = roundedCorners[0] && roundedCorners[1] && roundedCorners[2] && roundedCorners[3];
    const bool anyRounded = roundedCorners[0] || roundedCorners[1] || roundedCorners[2] || roundedCorners[3];

    // The panel style is used only when all four corners are rounded, because a panel takes one
    // radius for every corner.
    if (usePanelStyle && cornerRadius > 0.0f && allRounded)
    {
        auto style = modalPanelStyle();
        style.cornerRadius = cornerRadius;
        drawPanel (g, bounds, style);
        return;
    }

    g.setColour (colour);

    if (cornerRadius > 0.0f && anyRounded)
    {
        juce::Path shape;
        // The corner flags follow addRoundedRectangle's order: top-left, top-right, bottom-left,
        // bottom-right.
        shape.addRoundedRectangle (bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(),
                                   cornerRadius, cornerRadius, roundedCorners[0], roundedCorners[1],
                                   roundedCorners[2], roundedCorners[3]);
        g.fillPath (shape);
    }
    else
        g.fillRect (bounds);
}
} // namespace tolvar
