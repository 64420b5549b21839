/*
 * Turns the command line into RenderOptions and supplies the help and version texts.
 * parseArguments reads from left to right: help or version returns at once, arguments that start
 * with '-' and are longer than one character go through readOption, and all other arguments are
 * collected as files. chooseMode then decides the mode from the options and files and rejects bad
 * combinations. Finally, a batch format is checked against the writable formats. Errors come back
 * as text in ParseResult rather than being thrown.
 */
#include "RenderOptions.h"

#include "SettingTable.h"
#include "core/PluginInfo.h"

#include <charconv>
#include <cmath>
#include <sndfile.h>

namespace tolvar::render
{
namespace
{
// The text in lines below the width, each after the indent.
std::string wrapped (const std::string& text, const std::string& indent, size_t width)
{
    // Words are split on single spaces. A word starts a new line when adding it and its space
    // would exceed width, and a word longer than width still gets a line of its own. For example,
    // with width 10, a two-space indent and "aaa bbb ccc": 2+3+1+3=9 fits, but 2+7+1+3=13 does
    // not, giving "  aaa bbb\n  ccc\n".
    std::string result, line;
    for (const auto& word : juce::StringArray::fromTokens (juce::String (text), " ", {}))
    {
        if (! line.empty() && indent.size() + line.size() + 1 + (size_t) word.length() > width)
        {
            result += indent + line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word.toStdString();
    }
    // An empty text gives an empty string.
    return line.empty() ? result : result + indent + line + "\n";
}
} // namespace

std::string usageText()
{
    // The setting names are wrapped to 100 columns under the indent of the option descriptions.
    return "usage: tolvar-render [options] INPUT OUTPUT\n"
           "       tolvar-render [options] INPUT... --out-dir DIR\n"
           "       tolvar-render [options] --demo OUTPUT\n"
           "       tolvar-render [options] --plot OUTPUT.png\n"
           "Reads WAV, AIFF, FLAC and Ogg Vorbis (mono or stereo, 8 kHz to 768 kHz) a block at a time, so any\n"
           "length fits; writes by the output's extension: .wav, .aif/.aiff, .flac.\n"
           "  --out-dir DIR      process every INPUT into DIR under its own name\n"
           "  --jobs N           render N files of a batch at once (default: the number of cores)\n"
           "  --format EXT       a batch's output format: wav, aif, aiff or flac (default: the input's)\n"
           "  --bits 16|24|32f   output samples (default: 32f for WAV and AIFF, 24 for FLAC);\n"
           "                     16 bits are dithered, integer samples are clipped at full scale\n"
           "  --plot FILE.png    draw what the settings do: frequency response, harmonic spectra and\n"
           "                     static level curve, measured through the processor\n"
           "  --param ID=VALUE   a host parameter in its real units (dB, Hz, %, 0..1, 0/1), clamped and\n"
           "                     snapped as a preset value is; clipMode also takes OFF, SAFE, AGGRO\n"
           "  --set NAME=VALUE   a processor setting (on/off settings take 0 or 1):\n"
           + wrapped (settingNames(), "                     ", 100)
           + "                     with hq=1 the output still lines up with the input (latency compensated);\n"
             "                     with match=1 the summary shows the final match gain\n"
             "  --preset-key KEY   load a library preset by key, e.g. \"Factory/Kick Drum Huge\"\n"
             "  --list-presets     print the library's preset keys and stop\n"
             "  --save-preset NAME after a successful run, save the settings as a user preset and print its\n"
             "                     key (input files optional)\n"
             "  --force            let --save-preset replace a user preset of the same name\n"
             "  --state-in FILE    restore a host state blob (both A/B slots) before anything else\n"
             "  --preset FILE.orv  apply a preset file after --state-in, before --param and --set\n"
             "  --state-out FILE   after a successful run, write the host state blob: the loaded preset,\n"
             "                     marked edited when --preset, --param or --set changed its sound;\n"
             "                     slot B at Factory/Default\n"
             "  --block N          host block size (default 512)\n"
             "  --demo             render the built-in demo signal instead of an input file\n"
             "  --version          print the version and stop\n"
             "  --help             this text\n"
             "Exit codes:\n"
             "  0    done\n"
             "  1    a file could not be read, rendered or written (in a batch: at least one file)\n"
             "  2    the command line asks for something wrong or unknown\n"
             "  3    --save-preset refused the name, found the preset there (without --force) or failed\n"
             "  4    done, with warnings (float output above 0 dBFS, clipped samples, built-in presets\n"
             "       standing in for the presets folder)\n"
             "  130  interrupted by SIGINT (Ctrl+C), 143 by SIGTERM, 129 by SIGHUP; no output file left\n";
}

std::string versionText()
{
    return "tolvar-render " + std::string (info::version) + " (" + sf_version_string() + ")";
}

int jobsFor (const RenderOptions& options)
{
    // Without --jobs the core count is used, capped at the number of inputs: 8 cores and 3 inputs
    // give 3, and no inputs still allow 1.
    const auto wanted = options.jobs.value_or (juce::SystemStats::getNumCpus());
    return std::clamp (wanted, 1, std::max (1, (int) options.inputPaths.size()));
}

std::optional<double> parseNumber (const std::string& text)
{
    // One leading '+' is skipped because from_chars refuses it, then the whole rest must be one
    // finite number. So "+2.5" gives 2.5, while "2.5dB", "", "+", "++1", " 1", "inf" and "nan" all
    // give nothing.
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
    // A missing '=' or one in first place (an empty name) is refused. Only the first '=' splits,
    // so "a=b=c" gives "a" and "b=c", and "a=" gives an empty value.
    if (eq == std::string::npos || eq == 0)
        return std::nullopt;
    return std::make_pair (text.substr (0, eq), text.substr (eq + 1));
}

bool takesValue (const std::string& arg)
{
    // This must list every option that readOption reads a value for, or its ++i could run past the
    // end of args.
    for (const auto* option : { "--param", "--set", "--block", "--preset-key", "--save-preset", "--state-in",
                                "--preset", "--state-out", "--out-dir", "--format", "--bits", "--plot", "--jobs" })
        if (arg == option)
            return true;
    return false;
}

constexpr int maxJobs = 256;

bool endsWithPng (const std::string& path)
{
    return juce::String::fromUTF8 (path.c_str()).endsWithIgnoreCase (".png");
}

// Reads one option (and its value) into the options; returns an error message or empty.
std::string readOption (const std::vector<std::string>& args, size_t& i, RenderOptions& options)
{
    const auto& arg = args[i];
    // Checked up front so every args[++i] below stays in range. i is left on the value, and the
    // caller's loop steps past it.
    if (takesValue (arg) && i + 1 >= args.size())
        return "option " + arg + " needs a value";

    // A repeated single-valued option keeps its last value, while --param and --set accumulate in
    // order.
    if (arg == "--demo")
        options.demo = true;
    else if (arg == "--list-presets")
        options.listPresets = true;
    else if (arg == "--force")
        options.force = true;
    else if (arg == "--preset-key")
        options.presetKey = args[++i];
    else if (arg == "--save-preset")
        options.savePresetName = args[++i];
    else if (arg == "--state-in")
        options.stateInPath = args[++i];
    else if (arg == "--preset")
        options.presetPath = args[++i];
    else if (arg == "--state-out")
        options.stateOutPath = args[++i];
    else if (arg == "--out-dir")
        options.outDir = args[++i];
    else if (arg == "--plot")
    {
        options.mode = RenderOptions::Mode::plot;
        // --plot sets the mode itself; chooseMode keeps that mode and only checks what goes with
        // it.
        options.outputPath = args[++i];
    }
    else if (arg == "--format")
    {
        // Lower-cased with leading dots removed, so ".FLAC" becomes "flac". Only an empty result
        // is refused here; the rest is checked after chooseMode.
        options.format = juce::String (args[++i]).toLowerCase().trimCharactersAtStart (".").toStdString();
        if (options.format.empty())
            return "option --format needs a format: wav, aif, aiff or flac";
    }
    else if (arg == "--bits")
    {
        options.bits = parseSampleFormat (args[++i]);
        if (! options.bits)
            return "bad bit depth '" + args[i] + "': expected 16, 24 or 32f";
    }
    else if (arg == "--param" || arg == "--set")
    {
        const auto assignment = splitAssignment (args[++i]);
        if (! assignment)
            return "option " + arg + " expects NAME=VALUE, got '" + args[i] + "'";
        (arg == "--param" ? options.params : options.settings).push_back (*assignment);
    }
    else if (arg == "--block")
    {
        const auto n = parseNumber (args[++i]);
        // Only whole numbers pass: "512", "+512" and "1e3" are accepted, while "512.5", "0" and
        // "2e6" are refused.
        if (! n || *n != std::floor (*n) || *n < 1 || *n > 1048576)
            return "bad block size '" + args[i] + "': expected a whole number from 1 to 1048576";
        options.blockSize = (int) *n;
    }
    else if (arg == "--jobs")
    {
        const auto n = parseNumber (args[++i]);
        if (! n || *n != std::floor (*n) || *n < 1 || *n > maxJobs)
            return "bad number of jobs '" + args[i] + "': expected a whole number from 1 to " + std::to_string (maxJobs);
        options.jobs = (int) *n;
    }
    else
        return "unknown option '" + arg + "'";
    return {};
}

// Decides what the run does from the files named; returns an error message or empty.
std::string chooseMode (RenderOptions& options, std::vector<std::string> files)
{
    using Mode = RenderOptions::Mode;
    // Any run with --out-dir counts as a batch.
    const bool batch = ! options.outDir.empty();
    if (options.force && ! options.savePresetName)
        return "--force goes with --save-preset";

    // --list-presets wins over every other mode, even when files are named.
    if (options.listPresets)
    {
        options.mode = Mode::presetsOnly;
    }
    else if (options.mode == Mode::plot)
    {
        if (! files.empty() || options.demo || batch)
            return "--plot draws the settings and takes no audio files";
        if (options.bits || ! options.stateOutPath.empty() || options.savePresetName)
            return "--plot writes only its picture: --bits, --state-out and --save-preset go with a render";
        if (! endsWithPng (options.outputPath))
            return "--plot writes a PNG picture: the file name must end in .png";
    }
    else if (batch)
    {
        if (options.demo)
            return "--demo renders one file: use --demo OUTPUT without --out-dir";
        if (files.empty())
            return "--out-dir needs at least one input file";
        options.inputPaths = std::move (files);
        options.mode = Mode::batch;
    }
    else if (options.savePresetName && files.empty() && ! options.demo)
    {
        // A save with no input files and no --demo renders nothing.
        options.mode = Mode::presetsOnly;
    }
    else
    {
        // The last file is the output. With --demo there is no input, so inputPaths ends up empty.
        const size_t expected = options.demo ? 1 : 2;
        if (files.size() != expected)
            return options.demo ? "--demo takes exactly one file: OUTPUT"
                                : "expected INPUT and OUTPUT (or INPUT... --out-dir DIR, or --demo OUTPUT)";
        options.outputPath = files.back();
        files.pop_back();
        options.inputPaths = std::move (files);
        options.mode = Mode::single;
    }

    // Checked once the mode is known, so --format or --jobs alongside --list-presets or --plot is
    // refused as well.
    if (! options.format.empty() && options.mode != Mode::batch)
        return "--format applies to --out-dir batches; a single output takes its format from its extension";
    if (options.jobs && options.mode != Mode::batch)
        return "--jobs applies to --out-dir batches";
    return {};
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
    std::vector<std::string> files;

    for (size_t i = 0; i < args.size(); ++i)
    {
        const auto& arg = args[i];
        // Answered as soon as it is seen, and later arguments are not read; an error in an earlier
        // option has already been returned.
        if (arg == "--help" || arg == "-h" || arg == "--version")
        {
            ParseResult r;
            r.helpRequested = arg != "--version";
            r.versionRequested = arg == "--version";
            return r;
        }
        // A lone "-" counts as a file name.
        if (arg.size() > 1 && arg[0] == '-')
        {
            if (auto error = readOption (args, i, options); ! error.empty())
                return failure (error);
        }
        else
        {
            files.push_back (arg);
        }
    }

    if (auto error = chooseMode (options, std::move (files)); ! error.empty())
        return failure (error);

    // A batch format that cannot be written is the command line's fault: say so before any work.
    if (! options.format.empty())
        if (const auto choice = chooseOutputFormat ("." + options.format, options.bits); ! choice.format)
            return failure ("--format " + options.format + ": " + choice.problem);

    ParseResult r;
    r.options = std::move (options);
    return r;
}
} // namespace tolvar::render
