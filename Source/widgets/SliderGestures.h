#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tolvar
{
// The gestures every knob and fader of the editor shares, beyond JUCE's own: a reset to the default
// on Ctrl-click (Cmd-click on macOS; JUCE's Alt-click does the same where the window manager lets it
// through), a finer drag and wheel while Shift is held, and a drag followed movement by movement so
// that pressing or releasing Shift mid-drag never makes the value jump.
namespace sliderGestures
{
// A left click with Ctrl (Cmd on macOS): the reset gesture.
bool isResetClick (const juce::MouseEvent&);

// Sets the slider to its default (its double-click return value) inside one drag notification, so
// that a binding which brackets drags as host gestures sends exactly one gesture with one change.
// Nothing changes, and no gesture is sent, when the slider is already there; false when it has no
// default.
bool resetToDefault (juce::Slider&);

// The wheel's movement, made fineFactor times smaller while Shift is held.
juce::MouseWheelDetails finerWhenShifted (const juce::MouseEvent&, juce::MouseWheelDetails, float fineFactor);
} // namespace sliderGestures

// The position of a drag along a slider, moved by each mouse movement at the sensitivity of that
// moment rather than measured from where the drag began.
class IncrementalDrag
{
public:
    enum class Axis
    {
        horizontal,           // a fader: rightwards raises the value
        horizontalAndVertical // a knob: rightwards and upwards both raise it
    };

    void start (double proportionOfLength, juce::Point<float> position);

    // The new proportion (0..1) after the pointer moved to position; pixelsForFullRange is the
    // movement that covers the whole range at the current sensitivity.
    double moveTo (juce::Point<float> position, Axis axis, int pixelsForFullRange);

private:
    double proportion = 0.0;
    juce::Point<float> last;
};
} // namespace tolvar
