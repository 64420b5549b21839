#pragma once

#include "widgets/BarButton.h"

#include <functional>

namespace tolvar
{
// The small menu on the A and B buttons: copy the slot onto the other one, copy its state to the
// clipboard shared by all instances, paste it from there, reset the slot to the defaults, and
// undo or redo the slot's last edit (named in the entry). Each click runs its action, then closes
// the menu. It is a card like the preset list.
class OrvStateMenu : public juce::Component
{
public:
    static constexpr int numRows = 6;
    static constexpr int rowHeight = 30;
    static constexpr int inset = 4;
    static constexpr int menuWidth = 240;
    static constexpr int menuHeight = numRows * rowHeight + 2 * inset;

    struct Actions
    {
        std::function<void()> copyToOther, copyState, pasteState, resetToDefault, undo, redo, dismiss;
    };

    // The undo and redo entries: their texts ("Undo FREQ LOW") and whether there is anything.
    struct History
    {
        juce::String undoText { "Undo" }, redoText { "Redo" };
        bool canUndo = false, canRedo = false;
    };

    // title reads "Copy A to B" or "Copy B to A"; canPaste enables "Paste state".
    OrvStateMenu (const juce::String& title, bool canPaste, const History& history, Actions actions);

    BarButton& getButton (int index) { return *buttons[(size_t) index]; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void run (const std::function<void()>& action);

    Actions actions;
    std::array<std::unique_ptr<BarButton>, numRows> buttons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvStateMenu)
};
} // namespace tolvar
