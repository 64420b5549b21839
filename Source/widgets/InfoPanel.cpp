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
    // Dense: the panel opens over captions and controls, which must not show through its text.
    auto style = withDenseFill (modalPanelStyle());
    style.cornerRadius = cornerRadius;
    drawPanel (g, getLocalBounds().toFloat(), style);
}

} // namespace tolvar
