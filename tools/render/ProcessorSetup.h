#pragma once

#include "RenderOptions.h"
#include "core/TolvarAudioProcessor.h"

#include <memory>
#include <string>

namespace tolvar::render
{
// Whether unusable --state-in and --preset files are reported (once per run is enough).
enum class Warnings
{
    report,
    quiet
};

// A processor with the settings the command line asks for, in the given order: --state-in,
// --preset, --preset-key, --param, --set; its buses set to mono or stereo. Throws RenderError.
std::unique_ptr<TolvarAudioProcessor> makeProcessor (const RenderOptions& options, int numChannels, Warnings warnings);

// Sets a host parameter from its real value (clamped and snapped by the parameter's range).
// clipMode also takes its choice names. Returns an error message, or empty on success.
std::string applyParameter (TolvarAudioProcessor& processor, const std::string& id, const std::string& valueText);

// Sets one of the processor settings that are not host parameters. Returns an error message,
// or empty on success.
std::string applySetting (TolvarAudioProcessor& processor, const std::string& name, const std::string& valueText);
} // namespace tolvar::render
