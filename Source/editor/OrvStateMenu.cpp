#include "editor/OrvStateMenu.h"

#include "widgets/EmbeddedFonts.h"

namespace tolvar
{
OrvStateMenu::OrvStateMenu (const juce::String& title, bool canPaste, const History& history, Actions menuActions)
    : actions (std::move (menuActions))
{
    const juce::String texts[] { title, "Copy state", "Paste state", "Reset to default", history.undoText, history.redoText };
    const std::function<void()>* handlers[] { &actions.copyToOther, &actions.copyState, &actions.pasteState,
                                               &actions.resetToDefault, &actions.undo, &actions.redo };

    for (size_t i = 0; i < buttons.size(); ++i)
    {
        auto button = std::make_unique<BarButton> (texts[i], makeFont (EmbeddedFace::MontserratMedium, 18.0f));
        button->setShadedStyle();
        button->setBrightText (true);
        button->setDrawOutline (false);
        button->setTextJustification (juce::Justification::centredLeft);
        button->setTextInset (16);
        button->setCornerRadius (12.0f);
        // Only the menu's outer corners are round.
        const bool first = i == 0, last = i + 1 == buttons.size();
        button->setRoundedCorners (first, first, last, last);
        button->onClick = [this, handler = handlers[i]] { run (*handler); };
        addAndMakeVisible (*button);
        buttons[i] = std::move (button);
    }

    buttons[2]->setEnabled (canPaste);
    buttons[4]->setEnabled (history.canUndo);
    buttons[5]->setEnabled (history.canRedo);
    setSize (menuWidth, menuHeight);
}

void OrvStateMenu::resized()
{
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        const int top = (int) i * rowHeight;
        buttons[i]->setBounds (0, top, getWidth(), juce::jlimit (0, rowHeight, getHeight() - top));
    }
}

void OrvStateMenu::run (const std::function<void()>& action)
{
    if (action)
        action();
    if (actions.dismiss)
        actions.dismiss();
}
} // namespace tolvar
