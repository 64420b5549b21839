#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace tolvar
{
// Reads a plain decimal number typed by the user: optional leading sign, digits, one decimal point
// or one decimal comma (never both). Letters, exponents, inner spaces and repeated signs or
// separators are rejected. The result does not depend on the process locale.
std::optional<double> parseStrictNumber (const juce::String& text);
} // namespace tolvar
