#include "OrvModalContent.h"

#include "Palette.h"
#include "PanelPainter.h"

namespace tolvar::OrvDialog
{

OrvModalContent::OrvModalContent()
{
    lookAndFeel.setColour (juce::ResizableWindow::backgroundColourId, Palette::slate);
    setOpaque (false);
    setLookAndFeel (&lookAndFeel);
}

OrvModalContent::~OrvModalContent()
{
    setLookAndFeel (nullptr);
}

void OrvModalContent::paint (juce::Graphics& g)
{
    auto style = modalPanelStyle();
    style.cornerRadius = cornerRadius;
    drawPanel (g, getLocalBounds().toFloat(), style);
}

} // namespace tolvar::OrvDialog
