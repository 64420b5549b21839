#pragma once

#include "SliderGestures.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace tolvar
{
// The editor's horizontal fader: a JUCE slider that moves relative to where it was grabbed (it never
// jumps to the pointer), with the gestures of the knobs: eight times finer while Shift is held (also
// when Shift is pressed mid-drag, without a jump), a reset to the default on Ctrl-click (Cmd on macOS)
// and on double-click, and the wheel, finer with Shift. Each of them is one drag notification, which a
// parameter binding turns into one host gesture. The look-and-feel draws its thumb picture.
class LinearFader : public juce::Slider
{
public:
    LinearFader();

    int fineFactor = 8;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

private:
    void startedDragging() override { dragOpen = true; }
    void stoppedDragging() override { dragOpen = false; }
    bool dragsIncrementally() const;
    int pixelsForFullRange (const juce::MouseEvent&) const;

    bool dragOpen = false;
    bool resetPress = false;
    IncrementalDrag drag;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LinearFader)
};
} // namespace tolvar
