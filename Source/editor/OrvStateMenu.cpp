/*
 * Builds the six-row state menu of an A or B slot as filled, left-aligned BarButtons, greys out
 * the rows that have nothing to do, and stacks them at a fixed size. Every row's click goes
 * through run, which calls that row's handler if one is set and then dismiss, so each entry closes
 * the menu whether or not it did anything. The handlers live in the actions member, and each row
 * points into it.
 */
#include "editor/OrvStateMenu.h"

#include "widgets/EmbeddedFonts.h"
#include "widgets/Palette.h"
#include "widgets/PanelPainter.h"

namespace tolvar
{
namespace
{
// The preset list's row look: white text on the card, a grey pill under the pointer.
const juce::Colour rowHover = juce::Colour (0xff8e8e8e).withAlpha ((juce::uint8) 217);

// Nothing to do: greyed out as the list's delete row is, and no highlight.
void showUnavailable (BarButton& row)
{
    row.setEnabled (false);
    // Ink text on a transparent fill is the greyed look, and dropping the hover property leaves
    // the row without the grey pill.
    row.setCustomColours (juce::Colours::transparentBlack, Palette::ink);
    row.getProperties().remove ("hoverARGB");
}
} // namespace

OrvStateMenu::OrvStateMenu (const juce::String& title, bool canPaste, const History& history, Actions menuActions)
    : actions (std::move (menuActions))
{
    // texts and handlers are read with the same index as buttons, so both must keep the button
    // order and the count of six: row 0 is the copy-to-other title, rows 4 and 5 the history
    // entries.
    const juce::String texts[] { title, "Copy state", "Paste state", "Reset to default", history.undoText, history.redoText };
    const std::function<void()>* handlers[] { &actions.copyToOther, &actions.copyState, &actions.pasteState,
                                               &actions.resetToDefault, &actions.undo, &actions.redo };

    for (size_t i = 0; i < buttons.size(); ++i)
    {
        auto button = std::make_unique<BarButton> (texts[i], makeFont (EmbeddedFace::MontserratMedium, 17.0f));
        button->setFilledStyle();
        button->setDrawOutline (false);
        button->setTextJustification (juce::Justification::centredLeft);
        button->setTextInset (12);
        button->setCornerRadius (12.0f);
        button->setCustomColours (juce::Colours::transparentBlack, juce::Colours::white);
        button->getProperties().set ("hoverARGB", (juce::int64) rowHover.getARGB());
        // The lambda keeps a pointer to the std::function held in actions rather than a copy, so a
        // click calls whatever that member holds; an empty one only dismisses.
        button->onClick = [this, handler = handlers[i]] { run (*handler); };
        addAndMakeVisible (*button);
        buttons[i] = std::move (button);
    }

    // Rows 2, 4 and 5 are paste, undo and redo; the title, copy and reset rows are never disabled
    // here.
    const std::pair<size_t, bool> available[] { { 2, canPaste }, { 4, history.canUndo }, { 5, history.canRedo } };
    for (const auto& [row, isAvailable] : available)
        if (! isAvailable)
            showUnavailable (*buttons[row]);
    setSize (menuWidth, menuHeight);
}

void OrvStateMenu::paint (juce::Graphics& g)
{
    // The card of the preset list, so that both menus of the top bar look alike.
    auto style = withDenseFill (accentPanelStyle (Palette::slate));
    style.cornerRadius = 12.0f;
    drawPanel (g, getLocalBounds().toFloat(), style);
}

void OrvStateMenu::resized()
{
    // Rows stack down from the inset: with inset 4 and rowHeight 30, row 5 spans y 154 to 184,
    // leaving 4 pixels below it in the 188-pixel menu.
    const auto rows = getLocalBounds().reduced (inset);
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setBounds (rows.getX(), rows.getY() + (int) i * rowHeight, rows.getWidth(), rowHeight);
}

void OrvStateMenu::run (const std::function<void()>& action)
{
    // The action runs first and dismiss last, and nothing touches the menu after dismiss returns.
    if (action)
        action();
    if (actions.dismiss)
        actions.dismiss();
}
} // namespace tolvar
