/*
 * Keeps a local quantised copy of the delay in value and reaches the parameter only through the
 * four callbacks from setCallbacks; an empty callback is skipped. A drag opens its gesture in
 * mouseDown and closes it in mouseUp. A wheel gesture opens on its first event and closes after
 * wheelGestureTimeoutMs without events, on the next press, or in the destructor. The timer's step
 * runs the hover fade and that timeout, and outside any gesture it polls getValue every
 * pollIntervalMs so that outside changes reach the box.
 */
#include "MsDelayForPhaseControl.h"

#include "EmbeddedFonts.h"
#include "Palette.h"
#include "SliderGestures.h"
#include "WidgetClock.h"

#include <cmath>

namespace tolvar
{
MsDelayForPhaseControl::MsDelayForPhaseControl()
{
    setOpaque (false);
    setWantsKeyboardFocus (false);
    // Without this timer the hover never animates, wheel gestures never time out and outside
    // changes never show.
    startTimer (tickMs);
}

MsDelayForPhaseControl::~MsDelayForPhaseControl()
{
    stopTimer();

    // A host left inside an open gesture would keep the parameter in "touched" state.
    if (dragging || wheelGesture)
        callEnd();

    getValue = nullptr;
    setValue = nullptr;
    beginGesture = nullptr;
    endGesture = nullptr;
}

void MsDelayForPhaseControl::setCallbacks (std::function<float()> get, std::function<void (float)> set,
                                           std::function<void()> begin, std::function<void()> end)
{
    getValue = std::move (get);
    setValue = std::move (set);
    beginGesture = std::move (begin);
    endGesture = std::move (end);

    // Syncs the shown value at once rather than waiting for the first poll.
    if (getValue)
        value = quantise (getValue());
    repaint();
}

float MsDelayForPhaseControl::quantise (float ms)
{
    // Clamp, then round to hundredths: 1.234 becomes 123.4, which rounds to 123, giving 1.23; 7.5
    // clamps to 6.00.
    const auto q = std::round (juce::jlimit (0.0f, maxMs, ms) * 100.0f) * 0.01f;
    return std::isfinite (q) ? q : 0.0f;
}

juce::String MsDelayForPhaseControl::textFor (float ms)
{
    auto v = std::round (ms * 100.0f) * 0.01f;
    // A small negative input such as -0.001 rounds to negative zero; forcing 0 here keeps a minus
    // sign out of the text.
    if (std::abs (v) <= 0.000001f)
        v = 0.0f;
    return juce::String (v, 2) + "ms";
}

void MsDelayForPhaseControl::setQuantisedValue (float ms)
{
    const auto q = quantise (ms);
    // An unchanged step is skipped, so repeated drag or wheel events at the same 0.01 ms make no
    // setValue call and no repaint.
    if (std::abs (q - value) <= 0.000001f)
        return;

    value = q;
    if (setValue)
        setValue (q);
    repaint();
}

//==============================================================================
void MsDelayForPhaseControl::animateHoverTo (float target)
{
    hoverFrom = hover;
    hoverTo = juce::jlimit (0.0f, 1.0f, target);
    hoverStartMs = WidgetClock::now();
    hoverAnimating = true;
}

void MsDelayForPhaseControl::mouseEnter (const juce::MouseEvent&) { animateHoverTo (1.0f); }
void MsDelayForPhaseControl::mouseExit (const juce::MouseEvent&) { animateHoverTo (0.0f); }

void MsDelayForPhaseControl::closeWheelGesture()
{
    if (! wheelGesture)
        return;
    wheelGesture = false;
    callEnd();
}

void MsDelayForPhaseControl::mouseDown (const juce::MouseEvent& e)
{
    closeWheelGesture();

    if (getValue)
        value = quantise (getValue());

    // Alt-click, and Ctrl-click (Cmd-click on macOS) as on the knobs and faders.
    if (e.mods.isAltDown() || sliderGestures::isResetClick (e))
    {
        if (setValue)
            resetToZero();
        return;
    }

    // The drag is measured from this press: start value, start y and a pixel span fixed for the
    // whole drag, so pressing Shift mid-drag does not change the rate.
    dragStartValue = value;
    dragStartY = e.getPosition().y;
    dragPixels = e.mods.isShiftDown() ? finePixels : normalPixels;
    dragging = true;
    callBegin();
    repaint();
}

void MsDelayForPhaseControl::mouseDrag (const juce::MouseEvent& e)
{
    // Moving up raises the value, and dragPixels pixels cover the full 6 ms. With 750, a move of
    // 75 px up from 1.00 gives 75 * 6 / 750 = 0.6, so 1.60 ms.
    if (dragging)
        setQuantisedValue ((float) (dragStartY - e.getPosition().y) * maxMs / (float) juce::jmax (1, dragPixels)
                           + dragStartValue);
}

void MsDelayForPhaseControl::mouseUp (const juce::MouseEvent&)
{
    if (! dragging)
        return;

    dragging = false;
    if (setValue)
        setValue (quantise (value));
    callEnd();
    repaint();
}

// The second press of a double-click has already opened a drag gesture; the reset then happens inside
// it (and the drag continues from 0) rather than in a second gesture nested in the first.
void MsDelayForPhaseControl::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (! setValue)
        return;

    if (dragging)
    {
        setQuantisedValue (0.0f);
        // Re-anchoring at 0 and the current y makes the continuing drag move from 0 instead of
        // jumping back to where it was before the reset.
        dragStartValue = value;
        dragStartY = e.getPosition().y;
        return;
    }

    resetToZero();
}

void MsDelayForPhaseControl::resetToZero()
{
    callBegin();
    setQuantisedValue (0.0f);
    callEnd();
}

void MsDelayForPhaseControl::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // Like JUCE's slider: the stronger axis decides, so a wheel that the system turns sideways while
    // Shift is held still works, and an event without movement does nothing.
    const auto delta = std::abs (wheel.deltaX) > std::abs (wheel.deltaY) ? -wheel.deltaX : wheel.deltaY;
    if (! setValue || delta == 0.0f)
        return;

    // Only the sign of the delta is used, so each wheel event is one fixed step whatever its size.
    const auto direction = (delta >= 0.0f ? 1.0f : -1.0f) * (wheel.isReversed ? -1.0f : 1.0f);

    if (! wheelGesture)
    {
        wheelGesture = true;
        // The span is chosen on the first event only, so Shift pressed later changes the step only
        // after the gesture closes.
        wheelPixels = e.mods.isShiftDown() ? finePixels : normalPixels;
        fineWheelPosition = value;
        callBegin();
    }

    lastWheelMs = WidgetClock::now();
    const auto stepMs = direction * maxMs / (float) juce::jmax (1, wheelPixels);

    // A normal step (0.008 ms) rounds to one 0.01 ms step. A fine step (0.001 ms) would round away to
    // nothing, so fine steps add up and the value moves by 0.01 ms every ten steps.
    if (wheelPixels == finePixels)
    {
        fineWheelPosition = juce::jlimit (0.0f, maxMs, fineWheelPosition + stepMs);
        setQuantisedValue (fineWheelPosition);
    }
    else
        setQuantisedValue (value + stepMs);
}

bool MsDelayForPhaseControl::hitTest (int x, int y)
{
    // Every point of the bounds hits, including the corners that the rounded fill leaves
    // unpainted.
    return getLocalBounds().contains (x, y);
}

//==============================================================================
void MsDelayForPhaseControl::step()
{
    const auto now = WidgetClock::now();

    if (hoverAnimating)
    {
        const auto t = juce::jlimit (0.0f, 1.0f, (float) (now - hoverStartMs) / (float) hoverAnimationMs);
        // Smoothstep easing t * t * (3 - 2t): t 0.5 gives 0.5, and t 0.25 gives about 0.16.
        hover = hoverFrom + (hoverTo - hoverFrom) * t * t * (3.0f - 2.0f * t);
        if (t >= 1.0f)
        {
            hover = hoverTo;
            hoverAnimating = false;
        }
        repaint();
    }

    if (wheelGesture && now - lastWheelMs > (juce::uint32) wheelGestureTimeoutMs)
        closeWheelGesture();

    // Polling waits until no gesture is open, so values read back from the parameter cannot fight
    // the user's own changes mid-drag or mid-wheel.
    if (! dragging && ! wheelGesture && getValue && now - lastPollMs > (juce::uint32) pollIntervalMs)
    {
        lastPollMs = now;
        const auto polled = quantise (getValue());
        if (std::abs (polled - value) > 0.0005f)
        {
            value = polled;
            repaint();
        }
    }
}

void MsDelayForPhaseControl::paint (juce::Graphics& g)
{
    const auto shown = std::round (value * 100.0f) * 0.01f;
    const bool zero = std::abs (shown) <= 0.000001f;
    const auto h = juce::jlimit (0.0f, 1.0f, hover);

    // Slate while dragging. At 0.00 ms it is graphite, moving towards slate with hover. Otherwise
    // it is off-white, moving towards white, so a non-zero delay stands out.
    juce::Colour fill, text;
    if (dragging)
        fill = Palette::slate, text = juce::Colours::white;
    else if (zero)
        fill = Palette::graphite.interpolatedWith (Palette::slate, h), text = juce::Colours::white;
    else
        fill = Palette::offWhite.interpolatedWith (juce::Colours::white, h), text = juce::Colours::black;

    const auto bounds = getLocalBounds().toFloat();
    g.setColour (fill);
    g.fillRoundedRectangle (bounds, 12.0f);

    g.setColour (text);
    g.setFont (makeFont (EmbeddedFace::MontserratMedium, 15.0f));
    g.drawText (textFor (shown), bounds, juce::Justification::centred, false);
}
} // namespace tolvar
