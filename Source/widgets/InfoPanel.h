#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tolvar
{

// A plain card: the modal panel look, densely filled, with 12-pixel corners over the whole component. The editor puts
// the side panels' controls into it as children.
class InfoPanel : public juce::Component
{
public:
    static constexpr float cornerRadius = 12.0f;

    InfoPanel();
    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InfoPanel)
};

} // namespace tolvar
