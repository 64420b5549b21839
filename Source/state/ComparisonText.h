#pragma once

#include <juce_core/juce_core.h>

// The text a tracked parameter's value is compared by when deciding whether a slot changed: the
// precision the user can see, so moves below it never mark a slot as modified.
namespace tolvar
{
juce::String comparisonText (const juce::String& paramId, double realValue);
} // namespace tolvar
