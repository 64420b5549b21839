#pragma once

#include "OutputFormat.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tolvar::render
{
// What the command line asks for. Values stay as text until they are applied, so that every
// problem can be reported with the option that caused it.
struct RenderOptions
{
    enum class Mode
    {
        presetsOnly, // --list-presets or --save-preset without audio
        single,      // INPUT OUTPUT, or --demo OUTPUT
        batch,       // INPUT... --out-dir DIR
        plot         // --plot OUT.png
    };

    Mode mode = Mode::single;
    std::vector<std::string> inputPaths; // empty with --demo and --plot
    std::string outputPath;              // the single output, or the picture with --plot
    std::string outDir;                  // --out-dir DIR: where a batch writes
    std::string format;                  // --format EXT: a batch's output format (wav, aif, aiff, flac)
    std::optional<SampleFormat> bits;    // --bits 16|24|32f
    bool demo = false;
    int blockSize = 512;
    std::optional<int> jobs;    // --jobs N: files of a batch rendered at once (default: the number of cores)
    std::vector<std::pair<std::string, std::string>> params;   // --param ID=VALUE, in order
    std::vector<std::pair<std::string, std::string>> settings; // --set NAME=VALUE, in order
    std::string presetKey;      // --preset-key KEY: a library preset, applied before --param
    bool listPresets = false;   // --list-presets: print the library's keys and stop
    std::optional<std::string> savePresetName; // --save-preset NAME: save the settings as a user preset (any text, "" too)
    bool force = false;         // --force: --save-preset may replace a user preset of that name
    std::string stateInPath;    // --state-in FILE: a host state blob, restored first
    std::string presetPath;     // --preset FILE.orv: a preset file, applied after --state-in
    std::string stateOutPath;   // --state-out FILE: the host state blob, written after rendering
};

struct ParseResult
{
    std::optional<RenderOptions> options;
    std::string error; // set when options is empty
    bool helpRequested = false;
    bool versionRequested = false;
};

ParseResult parseArguments (const std::vector<std::string>& args);

std::string usageText();

// "tolvar-render 1.3.4 (libsndfile-1.2.0)".
std::string versionText();

// A batch's number of parallel renders: --jobs, else the number of cores, never more than files.
int jobsFor (const RenderOptions& options);

// A whole decimal number (no trailing text), independent of the process locale.
std::optional<double> parseNumber (const std::string& text);
} // namespace tolvar::render
