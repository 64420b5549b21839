#pragma once

#include <juce_core/juce_core.h>

namespace tolvar
{
// The number a value text starts with, read as JUCE's String::getDoubleValue reads it: leading
// white space and sign, the number, anything after it ignored, no number gives 0.
//
// JUCE 7 overflows a signed int while it reads a long exponent ("3e2222222222"), which is
// undefined behaviour. An exponent of more than six significant digits means infinity or zero in
// any case, so such digit runs are shortened before JUCE reads the text.
double readLeadingNumber (const juce::String& text);
} // namespace tolvar
