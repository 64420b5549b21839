#include "InfoPanel.h"

#include "PanelPainter.h"

namespace tolvar
{

InfoPanel::InfoPanel()
{
    setOpaque (false); // the card's corners and its translucent fill show what lies below
}

void InfoPanel::paint (juce::Graphics& g)
{
    auto style = modalPanelStyle();
    style.cornerRadius = cornerRadius;
    drawPanel (g, getLocalBounds().toFloat(), style);
}

} // namespace tolvar
