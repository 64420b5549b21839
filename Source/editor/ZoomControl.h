#pragma once

#include "widgets/BarButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace tolvar
{
// The zoom row of the links panel: "-", the current level ("ZOOM 150%") and "+", one segmented bar.
// It shows the level it is told and reports the user's steps; what a step does is the owner's.
class ZoomControl : public juce::Component
{
public:
    ZoomControl();

    // The level shown, and whether a step down or up is offered.
    void show (int percent, bool canZoomOut, bool canZoomIn);

    std::function<void (int direction)> onStep;

    juce::String getLevelText() const { return levelDisplay.getButtonText(); }

    void resized() override;

private:
    void styleStepButton (BarButton& button, bool leftEnd);

    BarButton outButton, levelDisplay, inButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZoomControl)
};
} // namespace tolvar
