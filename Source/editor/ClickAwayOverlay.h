#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace tolvar
{
// An invisible layer over the whole editor while the links panel is open: a click anywhere outside
// the panel closes it instead of reaching the control underneath.
class ClickAwayOverlay : public juce::Component
{
public:
    ClickAwayOverlay()
    {
        setOpaque (false);
        setInterceptsMouseClicks (true, false);
    }

    std::function<void()> onClick;

    void mouseDown (const juce::MouseEvent&) override
    {
        if (onClick)
            onClick();
    }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClickAwayOverlay)
};
} // namespace tolvar
