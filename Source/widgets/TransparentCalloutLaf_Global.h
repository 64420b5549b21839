#pragma once

#include "OrvGlobalLNF.h"

namespace tolvar
{

// Call-out boxes that draw nothing of their own and have no border: their content panel is all that shows.
class TransparentCalloutLaf_Global : public OrvGlobalLNF
{
public:
    void drawCallOutBoxBackground (juce::CallOutBox&, juce::Graphics&, const juce::Path&, juce::Image&) override {}
    int getCallOutBoxBorderSize (const juce::CallOutBox&) override { return 0; }
};

} // namespace tolvar
