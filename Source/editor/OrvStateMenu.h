#pragma once

#include "widgets/BarButton.h"

#include <functional>

namespace tolvar
{
// The small menu on the A and B buttons: copy the slot onto the other one, copy its state to the
// clipboard shared by all instances, paste it from there, or reset the slot to the defaults. Each
// click runs its action, then closes the menu. It is a card like the preset list, with four rows.
class OrvStateMenu : public juce::Component
{
public:
    static constexpr int menuWidth = 160;
    static constexpr int menuHeight = 128;
    static constexpr int inset = 4;

    struct Actions
    {
        std::function<void()> copyToOther, copyState, pasteState, resetToDefault, dismiss;
    };

    // title reads "Copy A to B" or "Copy B to A"; canPaste enables "Paste state".
    OrvStateMenu (const juce::String& title, bool canPaste, Actions actions);

    BarButton& getButton (int index) { return *buttons[(size_t) index]; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void run (const std::function<void()>& action);

    Actions actions;
    std::array<std::unique_ptr<BarButton>, 4> buttons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvStateMenu)
};
} // namespace tolvar
