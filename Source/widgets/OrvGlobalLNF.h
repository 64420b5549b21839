#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tolvar
{

// Base look that only maps every requested font onto an embedded face; the dialog and call-out looks
// build on it.
class OrvGlobalLNF : public juce::LookAndFeel_V4
{
public:
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;
};

} // namespace tolvar
