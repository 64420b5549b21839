/*
 * Builds and drives the preset call-out. It keeps the full row list and a shown list derived from
 * it through the section map, paints the rows itself as the ListBoxModel, and turns clicks and
 * keys into the editor's actions. Toggling a header rebuilds the shown rows, resizes the content
 * and pins the call-out back at its anchor, then scrolls the toggled header to the top. The first
 * layout selects the current preset and scrolls it near the top, while later layouts only set the
 * list's bounds. Keyboard focus sits on the content, so the selection moves only over selectable
 * rows.
 */
#include "editor/PresetCalloutContent.h"

#include "widgets/EmbeddedFonts.h"
#include "widgets/Palette.h"
#include "widgets/PanelPainter.h"

namespace tolvar::OrvDialog
{
namespace
{
const juce::Colour hoverFill = juce::Colour (0xff8e8e8e).withAlpha ((juce::uint8) 217);

void paintChevron (juce::Graphics& g, juce::Rectangle<float> area, bool open)
{
    const auto c = area.getCentre();
    const float s = juce::jmin (area.getWidth(), area.getHeight()) * 0.22f;
    juce::Path chevron;
    if (open) // pointing down
    {
        chevron.startNewSubPath (c.x - s, c.y - s * 0.5f);
        chevron.lineTo (c.x, c.y + s * 0.5f);
        chevron.lineTo (c.x + s, c.y - s * 0.5f);
    }
    else // pointing right
    {
        chevron.startNewSubPath (c.x - s * 0.5f, c.y - s);
        chevron.lineTo (c.x + s * 0.5f, c.y);
        chevron.lineTo (c.x - s * 0.5f, c.y + s);
    }
    g.setColour (juce::Colours::white.withAlpha (open ? 0.9f : 0.45f));
    g.strokePath (chevron, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void paintTick (juce::Graphics& g, juce::Rectangle<float> area)
{
    juce::Path tick;
    tick.startNewSubPath (area.getX() + 0.15f * area.getWidth(), area.getY() + 0.55f * area.getHeight());
    tick.lineTo (area.getX() + 0.4f * area.getWidth(), area.getY() + 0.8f * area.getHeight());
    tick.lineTo (area.getX() + 0.85f * area.getWidth(), area.getY() + 0.2f * area.getHeight());
    g.setColour (juce::Colours::white);
    g.strokePath (tick, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
} // namespace

PresetCalloutContent::PresetCalloutContent (PresetRows rows, std::map<juce::String, bool>& sections, Actions a,
                                            bool deletable, juce::Point<int> anchorPosition, int listWidth)
    : allRows (std::move (rows)),
      sectionExpanded (sections),
      actions (std::move (a)),
      canDelete (deletable),
      anchor (anchorPosition),
      width (listWidth)
{
    // emplace leaves an existing entry untouched, so a section's state from an earlier opening
    // survives and only sections not yet in the map start expanded.
    for (const auto& row : allRows)
        if (row.kind == PresetRow::header)
            sectionExpanded.emplace (sectionKeyOf (row), true);
    shown = visibleRows (allRows, sectionExpanded);

    list.setRowHeight (rowHeight);
    list.setColour (juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
    list.setColour (juce::ListBox::outlineColourId, juce::Colours::transparentBlack);
    // One vertical step scrolls exactly one row height, 28 pixels.
    list.getViewport()->setSingleStepSizes (20, rowHeight);
    list.getViewport()->setScrollBarThickness (20);
    for (auto* bar : { &list.getVerticalScrollBar(), &list.getHorizontalScrollBar() })
    {
        bar->setColour (juce::ScrollBar::thumbColourId, juce::Colours::white.withAlpha ((juce::uint8) 128));
        bar->setColour (juce::ScrollBar::trackColourId, Palette::charcoal);
    }
    list.setTitle ("Presets");
    // The content takes the keys, so that Up and Down skip headers and Return acts as a click.
    list.setWantsKeyboardFocus (false);
    setWantsKeyboardFocus (true);
    addAndMakeVisible (list);

    // The height fits up to ten rows: 3 shown rows give 3 * 28 + 8 = 92, and 25 give 10 * 28 + 8 =
    // 288 with the rest scrolled.
    setSize (width, heightFor ((int) shown.size()));
}

PresetCalloutContent::~PresetCalloutContent()
{
    // The model is cleared before the list member is destroyed, so the list no longer points at
    // this object while it is torn down.
    list.setModel (nullptr);
}

int PresetCalloutContent::heightFor (int visibleRowCount)
{
    return juce::jmin (visibleRowCount, maxVisibleRows) * rowHeight + 2 * inset;
}

int PresetCalloutContent::currentRowIndex() const
{
    // The first shown preset marked current wins, and headers and actions never count; -1 means no
    // current preset is among the shown rows, for example when its section is collapsed.
    for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i].kind == PresetRow::preset && shown[i].current)
            return (int) i;
    return -1;
}

void PresetCalloutContent::selectCurrentRow()
{
    const auto current = currentRowIndex();
    // The selection is made without scrolling, and scrolling is left to the caller; with no
    // current row shown the selection is cleared.
    if (current >= 0)
        list.selectRow (current, true, true);
    else
        list.deselectAllRows();
}

//==============================================================================
void PresetCalloutContent::paint (juce::Graphics& g)
{
    auto style = withDenseFill (accentPanelStyle (Palette::slate));
    style.cornerRadius = 12.0f;
    drawPanel (g, getLocalBounds().toFloat(), style);
}

void PresetCalloutContent::resized()
{
    list.setBounds (getLocalBounds().reduced (inset));

    // std::exchange reads and lowers the flag in one step, so only the first layout scrolls.
    if (std::exchange (scrollToCurrentOnLayout, false))
    {
        // Opening shows the current preset with the row above it at the top.
        selectCurrentRow();
        // A current row at index 5 scrolls to y = 4 * 28 = 112, while index 0 clamps to 0.
        if (const auto current = currentRowIndex(); current >= 0)
            list.getViewport()->setViewPosition (0, juce::jmax (0, current - 1) * rowHeight);
    }
}

void PresetCalloutContent::paintListBoxItem (int rowIndex, juce::Graphics& g, int w, int h, bool selected)
{
    if (! juce::isPositiveAndBelow (rowIndex, (int) shown.size()))
        return;

    const auto& row = shown[(size_t) rowIndex];
    // The pill sits 4 pixels in from each side and 2 from the top and bottom of the row.
    const auto fill = juce::Rectangle<float> (4.0f, 2.0f, (float) w - 8.0f, (float) h - 4.0f);
    const bool isAction = row.kind == PresetRow::saveAction || row.kind == PresetRow::deleteAction;
    const bool actionEnabled = row.kind != PresetRow::deleteAction || canDelete;

    if (row.kind == PresetRow::preset || isAction)
    {
        // Lit rows get the ink fill: the current preset, or a selected action that is enabled.
        // Marked rows get the grey fill: the hovered row or the selected preset. Lit decides the
        // colour when both apply, and a disabled delete row is never lit but still shows the grey
        // hover.
        const bool lit = (row.kind == PresetRow::preset && row.current) || (isAction && selected && actionEnabled);
        const bool marked = list.getHoverRow() == rowIndex || (selected && row.kind == PresetRow::preset);
        if (lit || marked)
        {
            g.setColour (lit ? Palette::ink : hoverFill);
            g.fillRoundedRectangle (fill, 12.0f);
        }
    }

    const auto text = [&] (const juce::String& s, int x, int textWidth, juce::Colour colour) {
        g.setColour (colour);
        g.drawText (s, x, 0, juce::jmax (0, textWidth), h, juce::Justification::centredLeft, true);
    };

    switch (row.kind)
    {
        case PresetRow::header:
        {
            g.setFont (makeFont (EmbeddedFace::MontserratBold, 18.0f));
            // The label leaves 26 pixels for the chevron: at w 232 it gets 212 - 26 = 186 pixels,
            // and when w - 20 is under 26 the width comes out as 0.
            text (row.label, 10, (w - 20) - juce::jmin (26, w - 20), juce::Colours::white);
            paintChevron (g, { (float) w - 30.0f, 6.0f, 20.0f, (float) h - 12.0f },
                          sectionExpanded[sectionKeyOf (row)]);
            break;
        }
        case PresetRow::preset:
        {
            g.setFont (makeFont (EmbeddedFace::MontserratMedium, 17.0f));
            // The current preset draws a tick in the first pixels and starts its label after it;
            // other presets are indented with leading spaces instead of the tick.
            const int tickWidth = juce::jmin (w - 20, 16);
            if (row.current)
            {
                paintTick (g, { 12.0f, 6.0f, (float) tickWidth - 4.0f, (float) h - 12.0f });
                text ("  " + row.label, tickWidth + 10, w - tickWidth - 20, juce::Colours::white);
            }
            else
            {
                text ("       " + row.label, 10, w - 20, juce::Colours::white);
            }
            break;
        }
        case PresetRow::separator:
            g.setColour (juce::Colours::black);
            g.drawLine (8.0f, (float) h / 2.0f, (float) w - 8.0f, (float) h / 2.0f, 1.0f);
            break;
        case PresetRow::saveAction:
        case PresetRow::deleteAction:
            g.setFont (makeFont (EmbeddedFace::MontserratMedium, 17.0f));
            text (row.label, 10, w - 20, actionEnabled ? juce::Colours::white : Palette::ink);
            break;
    }
}

juce::String PresetCalloutContent::getNameForRow (int rowIndex)
{
    return juce::isPositiveAndBelow (rowIndex, (int) shown.size()) ? shown[(size_t) rowIndex].label : juce::String();
}

//==============================================================================
void PresetCalloutContent::clickRow (int rowIndex)
{
    if (! juce::isPositiveAndBelow (rowIndex, (int) shown.size()))
        return;

    // The row is a copy, so it stays valid even when shown is rebuilt during the click, as a
    // header click does.
    const auto row = shown[(size_t) rowIndex];
    switch (row.kind)
    {
        case PresetRow::header:
        {
            const auto section = sectionKeyOf (row);
            sectionExpanded[section] = ! sectionExpanded[section];
            // The key is recorded so that rowsChanged scrolls this header to the top after the
            // rebuild.
            lastToggledSection = section;
            list.deselectAllRows();
            rowsChanged();
            break;
        }
        case PresetRow::separator:
            list.deselectAllRows();
            break;
        case PresetRow::preset:
            list.selectRow (rowIndex);
            if (actions.load)
                actions.load (row.key);
            if (actions.dismiss)
                actions.dismiss();
            break;
        case PresetRow::saveAction:
            if (actions.save)
                actions.save();
            if (actions.dismiss)
                actions.dismiss();
            break;
        case PresetRow::deleteAction:
            // canDelete is checked again because a mouse click or an outside caller reaches
            // clickRow for a disabled delete row too; the list is dismissed either way.
            if (canDelete && actions.remove)
                actions.remove();
            if (actions.dismiss)
                actions.dismiss();
            break;
    }
}

bool PresetCalloutContent::isSelectable (int rowIndex) const
{
    if (! juce::isPositiveAndBelow (rowIndex, (int) shown.size()))
        return false;
    const auto kind = shown[(size_t) rowIndex].kind;
    return kind == PresetRow::preset || kind == PresetRow::saveAction || (kind == PresetRow::deleteAction && canDelete);
}

void PresetCalloutContent::moveSelection (int direction)
{
    auto from = list.getSelectedRow();
    // With nothing selected the search starts just outside the list: Down from -1 finds the first
    // selectable row, and Up from the row count finds the last.
    if (from < 0)
        from = direction > 0 ? -1 : (int) shown.size();

    // Headers, separators and a disabled delete row are skipped; when no selectable row lies
    // further in that direction, the selection stays where it was.
    for (auto row = from + direction; juce::isPositiveAndBelow (row, (int) shown.size()); row += direction)
        if (isSelectable (row))
        {
            list.selectRow (row); // scrolls it into view
            repaint();
            return;
        }
}

bool PresetCalloutContent::keyPressed (const juce::KeyPress& key)
{
    if (key.isKeyCode (juce::KeyPress::upKey) || key.isKeyCode (juce::KeyPress::downKey))
    {
        moveSelection (key.isKeyCode (juce::KeyPress::upKey) ? -1 : 1);
        return true;
    }
    if (key.isKeyCode (juce::KeyPress::returnKey))
    {
        // Return is consumed even when nothing selectable is selected.
        if (isSelectable (list.getSelectedRow()))
            clickRow (list.getSelectedRow());
        return true;
    }
    if (key.isKeyCode (juce::KeyPress::escapeKey))
    {
        if (actions.dismiss)
            actions.dismiss();
        return true;
    }
    return false; // the editor's own keys (P closes the list)
}

void PresetCalloutContent::rowsChanged()
{
    // The shown rows are rebuilt before the list is told and resized, so its row count matches the
    // new rows before any layout.
    shown = visibleRows (allRows, sectionExpanded);
    list.updateContent();
    resizeWithCallout();

    if (lastToggledSection.isNotEmpty())
    {
        // A header at shown index 12 scrolls to y = 336; if several headers share the key, the
        // last match decides.
        for (size_t i = 0; i < shown.size(); ++i)
            if (shown[i].kind == PresetRow::header && sectionKeyOf (shown[i]) == lastToggledSection)
                list.getViewport()->setViewPosition (0, (int) i * rowHeight);
        lastToggledSection.clear();
    }

    // The toggle cleared the selection and the rows have moved, so the current preset is selected
    // again without scrolling.
    selectCurrentRow();
    repaint();
}

void PresetCalloutContent::resizeWithCallout()
{
    setSize (width, heightFor ((int) shown.size()));

    // The call-out re-centres itself on every resize of its content; it stays where it opened.
    if (auto* callout = findParentComponentOfClass<juce::CallOutBox>())
        callout->setBounds (anchor.x, anchor.y, getWidth(), getHeight());
}
} // namespace tolvar::OrvDialog
