#include "RenderOptions.h"

#include <charconv>
#include <cmath>

namespace tolvar::render
{
std::string usageText()
{
    return "usage: tolvar-render [options] INPUT.wav OUTPUT.wav\n"
           "       tolvar-render [options] --demo OUTPUT.wav\n"
           "  --param ID=VALUE   a host parameter in its real units (dB, Hz, %, 0..1, 0/1), clamped and\n"
           "                     snapped as a preset value is; clipMode also takes OFF, SAFE, AGGRO\n"
           "  --set NAME=VALUE   a processor setting: bassResoPostDrive, v3Enabled (0/1), gritDrive,\n"
           "                     gritMix, gritFreqLimit, gritHighPassRatio, gritLowPassRatio, gritBias\n"
           "  --preset-key KEY   load a library preset by key, e.g. \"Factory/Kick Drum Huge\"\n"
           "  --list-presets     print the library's preset keys and stop\n"
           "  --save-preset NAME save the settings as a user preset and print its key (files optional)\n"
           "  --state-in FILE    restore a host state blob (both A/B slots) before anything else\n"
           "  --preset FILE.orv  apply a preset file after --state-in, before --param and --set\n"
           "  --state-out FILE   write the host state blob after rendering\n"
           "  --block N          host block size (default 512)\n"
           "  --demo             render the built-in demo signal instead of an input file\n"
           "  --help             this text\n";
}

std::optional<double> parseNumber (const std::string& text)
{
    auto begin = text.data();
    auto end = text.data() + text.size();
    if (begin != end && *begin == '+')
        ++begin;

    double value = 0.0;
    const auto [ptr, ec] = std::from_chars (begin, end, value);
    if (ec != std::errc() || ptr != end || begin == end || ! std::isfinite (value))
        return std::nullopt;
    return value;
}

namespace
{
std::optional<std::pair<std::string, std::string>> splitAssignment (const std::string& text)
{
    const auto eq = text.find ('=');
    if (eq == std::string::npos || eq == 0)
        return std::nullopt;
    return std::make_pair (text.substr (0, eq), text.substr (eq + 1));
}

ParseResult failure (std::string message)
{
    ParseResult r;
    r.error = std::move (message);
    return r;
}
} // namespace

ParseResult parseArguments (const std::vector<std::string>& args)
{
    RenderOptions options;
    std::vector<std::string> positional;

    for (size_t i = 0; i < args.size(); ++i)
    {
        const auto& arg = args[i];
        const auto needsValue = arg == "--param" || arg == "--set" || arg == "--block"
                                || arg == "--preset-key" || arg == "--save-preset"
                                || arg == "--state-in" || arg == "--preset" || arg == "--state-out";

        if (needsValue && i + 1 >= args.size())
            return failure ("option " + arg + " needs a value");

        if (arg == "--help" || arg == "-h")
        {
            ParseResult r;
            r.helpRequested = true;
            return r;
        }
        if (arg == "--demo")
        {
            options.demo = true;
        }
        else if (arg == "--preset-key")
        {
            options.presetKey = args[++i];
        }
        else if (arg == "--save-preset")
        {
            options.savePresetName = args[++i];
        }
        else if (arg == "--state-in" || arg == "--preset" || arg == "--state-out")
        {
            auto& path = arg == "--state-in" ? options.stateInPath : arg == "--preset" ? options.presetPath : options.stateOutPath;
            path = args[++i];
        }
        else if (arg == "--list-presets")
        {
            options.listPresets = true;
        }
        else if (arg == "--param" || arg == "--set")
        {
            const auto assignment = splitAssignment (args[++i]);
            if (! assignment)
                return failure ("option " + arg + " expects NAME=VALUE, got '" + args[i] + "'");
            (arg == "--param" ? options.params : options.settings).push_back (*assignment);
        }
        else if (arg == "--block")
        {
            const auto n = parseNumber (args[++i]);
            if (! n || *n != std::floor (*n) || *n < 1 || *n > 1048576)
                return failure ("bad block size '" + args[i] + "': expected a whole number from 1 to 1048576");
            options.blockSize = (int) *n;
        }
        else if (arg.size() > 1 && arg[0] == '-')
        {
            return failure ("unknown option '" + arg + "'");
        }
        else
        {
            positional.push_back (arg);
        }
    }

    // Listing and saving presets need no audio files.
    const bool presetsOnly = (options.listPresets || ! options.savePresetName.empty()) && positional.empty() && ! options.demo;
    const size_t expected = options.demo ? 1 : 2;
    if (! presetsOnly && positional.size() != expected)
        return failure (options.demo ? "--demo takes exactly one file: OUTPUT.wav"
                                     : "expected INPUT.wav and OUTPUT.wav (or --demo OUTPUT.wav)");

    if (! presetsOnly && ! options.demo)
        options.inputPath = positional[0];
    if (! presetsOnly)
        options.outputPath = positional.back();

    ParseResult r;
    r.options = std::move (options);
    return r;
}
} // namespace tolvar::render
