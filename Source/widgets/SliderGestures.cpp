/*
 * Helpers for slider gestures, plus IncrementalDrag. IncrementalDrag keeps the current proportion
 * and the last pointer position, so each moveTo adds only the movement since the previous call, at
 * that call's pixelsForFullRange. start must come before the first moveTo.
 */
#include "SliderGestures.h"

namespace tolvar
{
namespace sliderGestures
{
bool isResetClick (const juce::MouseEvent& e)
{
    // On macOS Ctrl-click is the right-click: isPopupMenu() keeps it out, and Cmd is the modifier there.
    return e.mods.isLeftButtonDown() && e.mods.isCommandDown() && ! e.mods.isPopupMenu();
}

bool resetToDefault (juce::Slider& slider)
{
    if (! slider.isDoubleClickReturnEnabled())
        return false;

    // Clamping lets an out-of-range default still land on the nearer end, and the comparison is
    // made against that clamped target.
    const auto target = juce::jlimit (slider.getMinimum(), slider.getMaximum(), slider.getDoubleClickReturnValue());
    if (slider.getValue() != target)
    {
        // Brackets the change with drag start and end notifications. The synchronous send makes
        // listeners see the new value inside that bracket.
        const juce::Slider::ScopedDragNotification gesture (slider);
        slider.setValue (target, juce::sendNotificationSync);
    }
    return true;
}

juce::MouseWheelDetails finerWhenShifted (const juce::MouseEvent& e, juce::MouseWheelDetails wheel, float fineFactor)
{
    // A factor of 1 or less leaves the wheel unchanged; with factor 4, a deltaY of 0.2 becomes
    // 0.05.
    if (e.mods.isShiftDown() && fineFactor > 1.0f)
    {
        wheel.deltaX /= fineFactor;
        wheel.deltaY /= fineFactor;
    }
    return wheel;
}
} // namespace sliderGestures

void IncrementalDrag::start (double proportionOfLength, juce::Point<float> position)
{
    proportion = juce::jlimit (0.0, 1.0, proportionOfLength);
    last = position;
}

double IncrementalDrag::moveTo (juce::Point<float> position, Axis axis, int pixelsForFullRange)
{
    // Screen y grows downwards, so last.y - position.y counts an upward move as positive. Moving
    // 10 px right and 5 px up over 300 px adds 15 / 300 = 0.05.
    auto movement = (double) (position.x - last.x);
    if (axis == Axis::horizontalAndVertical)
        movement += (double) (last.y - position.y);
    last = position;

    // The jmax guards against division by zero. Clamping at each step means overshooting past an
    // end needs no undoing: moving back takes effect at once.
    proportion = juce::jlimit (0.0, 1.0, proportion + movement / (double) juce::jmax (1, pixelsForFullRange));
    return proportion;
}
} // namespace tolvar
