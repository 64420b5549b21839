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
    // Dense, so that captions behind the dialog never compete with its text.
    auto style = withDenseFill (modalPanelStyle());
    style.cornerRadius = cornerRadius;
    drawPanel (g, getLocalBounds().toFloat(), style);
}

} // namespace tolvar::OrvDialog
