#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tolvar
{
// A one-line text shortened to fit a width: characters go from the end of the part before keptEnding
// and an ellipsis takes their place, while keptEnding (a marker such as " * ") always shows whole. A
// text that fits, or that does not end with keptEnding, is shortened as a whole or comes back
// unchanged. When not even the ellipsis fits before the ending, the ending is all that is left.
juce::String fitWithKeptEnding (const juce::String& text, const juce::String& keptEnding, const juce::Font& font,
                                float width);
} // namespace tolvar
