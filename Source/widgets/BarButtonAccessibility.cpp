// What assistive technology sees of a bar button: its title (the caption unless a title is set),
// its role, whether it is on, and, for a button whose caption shows a value (a mode, a preset
// name), that caption as its value.

#include "BarButton.h"

namespace tolvar
{
namespace
{
class BarButtonValue : public juce::AccessibilityTextValueInterface
{
public:
    explicit BarButtonValue (BarButton& b) : button (b) {}

    bool isReadOnly() const override { return true; }
    void setValueAsString (const juce::String&) override {}

    juce::String getCurrentValueAsString() const override
    {
        if (button.isToggleable())
            return button.getToggleState() ? "On" : "Off";
        return button.getButtonText().trim();
    }

private:
    BarButton& button;
};

class BarButtonAccessibilityHandler : public juce::AccessibilityHandler
{
public:
    explicit BarButtonAccessibilityHandler (BarButton& b)
        : juce::AccessibilityHandler (b,
                                      b.isToggleable() ? juce::AccessibilityRole::toggleButton : juce::AccessibilityRole::button,
                                      actionsFor (b),
                                      { std::make_unique<BarButtonValue> (b) }),
          button (b)
    {
    }

    juce::AccessibleState getCurrentState() const override
    {
        auto state = juce::AccessibilityHandler::getCurrentState();
        if (button.isToggleable())
        {
            state = state.withCheckable();
            if (button.getToggleState())
                state = state.withChecked();
        }
        return state;
    }

    juce::String getTitle() const override
    {
        const auto title = juce::AccessibilityHandler::getTitle();
        return title.isNotEmpty() ? title : button.getButtonText().trim();
    }

private:
    // Pressing and toggling both act as a click by the user.
    static juce::AccessibilityActions actionsFor (BarButton& b)
    {
        auto actions = juce::AccessibilityActions().addAction (juce::AccessibilityActionType::press, [&b] { b.triggerClick(); });
        if (b.isToggleable())
            actions.addAction (juce::AccessibilityActionType::toggle, [&b] { b.triggerClick(); });
        return actions;
    }

    BarButton& button;
};
} // namespace

std::unique_ptr<juce::AccessibilityHandler> BarButton::createAccessibilityHandler()
{
    return std::make_unique<BarButtonAccessibilityHandler> (*this);
}
} // namespace tolvar
