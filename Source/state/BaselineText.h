#pragma once

#include "state/SlotInfo.h"

// A slot's baseline as text in the host state: seventeen numbers with nine decimals, joined by ",".
namespace tolvar
{
juce::String baselineToText (const Baseline& values);

// Lenient: missing or malformed entries read as 0; a unit ending ("%", "db", "ms", "sec", "s",
// "x") is dropped; exponent forms and non-finite results read as 0.
Baseline baselineFromText (const juce::String& text);

// One entry as the baseline reader reads it.
double parseBaselineEntry (const juce::String& entry);
} // namespace tolvar
