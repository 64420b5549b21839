#pragma once

#include <juce_core/juce_core.h>

namespace tolvar
{
inline constexpr int maxPresetNameLength = 64;

// Turns a name typed by the user into a file name that is safe on Windows and macOS: without the
// ".orv" ending, reserved characters or runs of white space, without trailing dots and spaces,
// at most 64 characters, and never a reserved device name. Empty when nothing valid remains.
juce::String sanitisePresetName (const juce::String& typedName);
} // namespace tolvar
