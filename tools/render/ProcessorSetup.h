#pragma once

#include "RenderOptions.h"
#include "core/TolvarAudioProcessor.h"

#include <memory>
#include <string>

namespace tolvar::render
{
// Whether this processor reports what the run should hear about (the built-in presets standing
// in for the folder): once per run is enough.
enum class Warnings
{
    report,
    quiet
};

// A processor with the settings the command line asks for, in the given order: --state-in,
// --preset, --preset-key, --param, --set; its buses set to mono or stereo. Its slots read as a
// host would find them: without --state-in slot B holds "Factory/Default"; the active slot holds
// the preset that was loaded and is marked edited when --preset (from outside the library),
// --param or --set changed its sound. Processors are made one at a time, also from several
// threads: making one installs and synchronises the factory presets on disk. Throws RenderError.
std::unique_ptr<TolvarAudioProcessor> makeProcessor (const RenderOptions& options, int numChannels, Warnings warnings);

// Sets a host parameter from its real value (clamped and snapped by the parameter's range).
// clipMode also takes its choice names. Returns an error message, or empty on success.
std::string applyParameter (TolvarAudioProcessor& processor, const std::string& id, const std::string& valueText);

// Sets one of the processor settings that are not host parameters. Returns an error message,
// or empty on success.
std::string applySetting (TolvarAudioProcessor& processor, const std::string& name, const std::string& valueText);
} // namespace tolvar::render
