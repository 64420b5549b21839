#pragma once

#include "assets/RenderHelpers.h"
#include "widgets/WidgetClock.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace tolvar::test
{
// A millisecond tick that moves only when the test moves it.
struct SteppedClock
{
    explicit SteppedClock (juce::uint32 start = 1'000u) : ms (start) {}

    juce::uint32 ms;
    WidgetClock::ScopedOverride guard { [this] { return ms; } };
};

// Runs a widget's 16 ms animation step the way its timer would, for the given time.
template <typename Widget>
void runAnimationFor (Widget& widget, SteppedClock& clock, int milliseconds)
{
    for (int elapsed = 0; elapsed < milliseconds && widget.isHoverAnimating(); elapsed += 16)
    {
        clock.ms += (juce::uint32) juce::jmin (16, milliseconds - elapsed);
        widget.advanceHoverAnimation();
    }
}

inline juce::MouseEvent mouseAt (juce::Component& component, juce::Point<float> position, juce::ModifierKeys mods = {})
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &component, &component, now, position, now, 1,
                             false);
}

inline const juce::ModifierKeys leftMouse { juce::ModifierKeys::leftButtonModifier };
inline const juce::ModifierKeys rightMouse { juce::ModifierKeys::rightButtonModifier };

// Delivers posted messages (asynchronous deletions and callbacks) for a short while.
inline void pumpMessages (int milliseconds = 20)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

// Sends a real pointer event through a window's peer, so JUCE finds the component under the pointer and
// delivers enter, exit and move events to it and to its mouse listeners.
inline void movePointer (juce::ComponentPeer& peer, juce::Point<float> positionInWindow, juce::ModifierKeys mods = {})
{
    peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, positionInWindow, mods,
                           juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                           juce::Time::currentTimeMillis());
}
} // namespace tolvar::test
