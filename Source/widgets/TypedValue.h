#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace tolvar
{
// A value as a user types it into a control: a number, optionally followed by a unit.
struct TypedValue
{
    double number = 0.0;   // with a typed "k" already applied (2k is 2000)
    juce::String unit;     // in lower case: "", "db", "hz", "%", "x" or "ms"
    bool thousands = false; // "k" or "kHz" was typed
};

// Reads the forms people type: "-3.5 dB", "−3.5" (a true minus sign), "+6", "120hz", "120 Hz", "2k",
// "2.5 kHz", "35%", "1,5" (a decimal comma), "1.25x", "0.5 ms". Units and "k" in any letter case, with
// or without a space before them. Nothing when the text is not one number with at most one known
// unit. The result does not depend on the process locale.
std::optional<TypedValue> parseTypedValue (const juce::String& text);
} // namespace tolvar
