#pragma once

#include "core/TolvarAudioProcessor.h"

#include <string>

namespace tolvar::render
{
// Sets a host parameter from its real value (clamped and snapped by the parameter's range).
// clipMode also takes its choice names. Returns an error message, or empty on success.
std::string applyParameter (TolvarAudioProcessor& processor, const std::string& id, const std::string& valueText);

// Sets one of the processor settings that are not host parameters. Returns an error message,
// or empty on success.
std::string applySetting (TolvarAudioProcessor& processor, const std::string& name, const std::string& valueText);
} // namespace tolvar::render
