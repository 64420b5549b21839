/*
 * Tracks the row under the pointer in a ListBox by listening to mouse events from the viewport's
 * rows container and everything in it. Each change repaints the old and new hover rows, and
 * onMouseExit is called when the pointer leaves the list box.
 */
#include "HoverListBox.h"

namespace tolvar::OrvDialog
{

HoverListBox::HoverListBox (const juce::String& name, juce::ListBoxModel* listModel) : juce::ListBox (name, listModel) {}

HoverListBox::~HoverListBox()
{
    if (listeningToRows)
        if (auto* rows = rowsContainer())
            rows->removeMouseListener (this);

    onMouseExit = nullptr;
}

juce::Component* HoverListBox::rowsContainer() const
{
    auto* listViewport = getViewport();
    return listViewport != nullptr ? listViewport->getViewedComponent() : nullptr;
}

void HoverListBox::resized()
{
    juce::ListBox::resized();

    // The listener is added once, on the first resize at which the viewport holds a rows
    // container; the destructor removes it.
    if (! listeningToRows)
        if (auto* rows = rowsContainer())
        {
            rows->addMouseListener (this, true);
            listeningToRows = true;
        }
}

int HoverListBox::rowAt (juce::Point<int> position) const
{
    const auto* listViewport = getViewport();
    const int height = getRowHeight();

    if (listViewport == nullptr || height <= 0 || position.x < 0 || position.x >= getWidth())
        return -1;

    // Example: y 50 in the list box, viewport at y 20 scrolled by 100, rows 24 high: offset 130,
    // row 5.
    const int offset = position.y + listViewport->getViewPositionY() - listViewport->getY();
    const int row = offset >= 0 ? offset / height : -1; // rounded down, so above the rows is no row
    const int rowCount = getModel() != nullptr ? getModel()->getNumRows() : 0;

    // Below the last row is no row.
    return row < rowCount ? row : -1;
}

void HoverListBox::mouseMove (const juce::MouseEvent& e)
{
    setHoverRow (rowAt (e.getEventRelativeTo (this).getPosition()));
}

void HoverListBox::mouseExit (const juce::MouseEvent& e)
{
    // Crossing from one row to the next also sends an exit (from the row left behind); only leaving the
    // list box itself ends the hover.
    if (getLocalBounds().contains (e.getEventRelativeTo (this).getPosition()))
        return;

    if (hoverRow != -1)
        setHoverRow (-1);

    if (onMouseExit)
        onMouseExit();
}

void HoverListBox::setHoverRow (int row)
{
    if (row == hoverRow)
        return;

    // The row left behind repaints unhovered, then the new one repaints hovered.
    repaintRowIfAny (std::exchange (hoverRow, row));
    repaintRowIfAny (hoverRow);
}

void HoverListBox::repaintRowIfAny (int row)
{
    if (row >= 0)
        repaintRow (row);
}

} // namespace tolvar::OrvDialog
