/*
 * Turns a horizontal JUCE slider into a relative fader. mouseDown records the start proportion and
 * pointer position in drag, and mouseDrag maps the movement back to a value over a pixel span that
 * is fineFactor times longer while Shift is held. A press taken as a reset sets resetPress, so the
 * drag and release that follow bypass the slider.
 */
#include "LinearFader.h"

namespace tolvar
{
LinearFader::LinearFader()
    : juce::Slider (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox)
{
    setSliderSnapsToMousePosition (false);
}

int LinearFader::pixelsForFullRange (const juce::MouseEvent& e) const
{
    // Both factors are floored at 1, so a zero or negative sensitivity or fineFactor cannot give a
    // zero span.
    const auto normal = juce::jmax (1, getMouseDragSensitivity());
    return e.mods.isShiftDown() ? normal * juce::jmax (1, fineFactor) : normal;
}

bool LinearFader::dragsIncrementally() const
{
    return dragOpen && getSliderStyle() == juce::Slider::LinearHorizontal && ! getVelocityBasedMode()
        && getMaximum() > getMinimum();
}

void LinearFader::mouseDown (const juce::MouseEvent& e)
{
    resetPress = isEnabled() && sliderGestures::isResetClick (e) && sliderGestures::resetToDefault (*this);
    if (resetPress)
        return;

    juce::Slider::mouseDown (e);
    drag.start (valueToProportionOfLength (getValue()), e.position);
}

void LinearFader::mouseDrag (const juce::MouseEvent& e)
{
    if (resetPress || ! isEnabled())
        return;

    if (! dragsIncrementally())
    {
        juce::Slider::mouseDrag (e);
        return;
    }

    const auto proportion = drag.moveTo (e.position, IncrementalDrag::Axis::horizontal, pixelsForFullRange (e));
    setValue (snapValue (proportionOfLengthToValue (proportion), absoluteDrag), juce::sendNotificationSync);
}

void LinearFader::mouseUp (const juce::MouseEvent& e)
{
    // std::exchange clears resetPress for the next press and still skips the release of a reset
    // press.
    if (! std::exchange (resetPress, false))
        juce::Slider::mouseUp (e);
}

void LinearFader::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    juce::Slider::mouseWheelMove (e, sliderGestures::finerWhenShifted (e, wheel, (float) fineFactor));
}
} // namespace tolvar
