// tolvar-match: how closely MATCH brings the output to the input's loudness, for every factory
// preset and two demanding settings, on pink noise, a bass-and-kick program and a slow sine sweep
// at -24 and -14 LUFS. Prints a Markdown table and exits non-zero when a row misses its tolerance.
//
//   TOLVAR_PRESETS_ROOT=build/match-presets build/tools/measure/tolvar-match [--hq] [--rate HZ] [SETTING...]
//
// A SETTING is a preset key ("Factory/Kick Drum Huge") or the name of a demanding setting.
#include "MatchAccuracy.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

namespace
{
using namespace tolvar;
using namespace tolvar::measure;

// Every setting and program is measured at each of these integrated input levels.
constexpr double levels[] { -24.0, -14.0 };

// Both lengths exceed shortTermSettledSeconds, so the spread and the gain swing always have
// settled values to measure.
double programSeconds (Program program) { return program == Program::sineSweep ? 60.0 : 20.0; }

struct Options
{
    bool hq = false;
    double rate = 48000.0;
    juce::StringArray keys;
};

// --rate takes the next argument; a trailing --rate with no value falls through to the "--" branch
// and fails, as does any unknown option.
bool parse (int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);
        if (arg == "--hq")
            options.hq = true;
        else if (arg == "--rate" && i + 1 < argc)
            options.rate = juce::String (argv[++i]).getDoubleValue();
        else if (arg.startsWith ("--"))
            return false;
        else
            options.keys.add (arg);
    }
    // A --rate that is not a number reads as 0 and is rejected here, as is any rate outside 8 kHz
    // to 384 kHz.
    return options.rate >= 8000.0 && options.rate <= 384000.0;
}

struct Worst
{
    // Running maxima over all rows, and the count of rows outside their tolerance.
    double difference = 0.0, spread = 0.0;
    int misses = 0;
};

void printRow (const std::string& setting, Program program, double level, const MatchResult& r, Worst& worst)
{
    // A row passes when its integrated difference is within the program's tolerance; the
    // short-term spread limit applies only on pink noise.
    const auto within = std::abs (r.difference()) <= toleranceLu (program)
                        && (program != Program::pinkNoise || r.shortTermSpread <= shortTermSpreadLimitLu);
    if (! within)
        ++worst.misses;
    worst.difference = std::max (worst.difference, std::abs (r.difference()));
    if (program == Program::pinkNoise)
        worst.spread = std::max (worst.spread, r.shortTermSpread);

    // The input column prints the requested level, not the measured r.inputLufs; the spread column
    // stays empty except on pink noise.
    std::printf ("| %s | %s | %.0f | %.2f | %+.2f | %s | %s | %+.1f | %.2f | %.2f | %.2f | %.0f |\n", setting.c_str(),
                 programName (program).c_str(), level, r.outputLufs, r.difference(),
                 program == Program::pinkNoise ? juce::String (r.shortTermSpread, 2).toRawUTF8() : "",
                 within ? "yes" : "**no**", r.finalGainDb, r.gainSwingDb, r.outputPeakDb, r.peakWithoutMatchDb,
                 r.levelOnlyResidualDb);
    // Flushed per row so each result shows as soon as it is measured during long runs.
    std::fflush (stdout);
}
} // namespace

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    Options options;
    if (! parse (argc, argv, options))
    {
        std::cerr << "usage: tolvar-match [--hq] [--rate HZ] [PRESET KEY or demanding setting...]\n";
        return 2;
    }
    // The run refuses to start unless the preset root override is set, since the factory presets
    // are to go to a scratch folder.
    if (juce::SystemStats::getEnvironmentVariable (PresetLibrary::rootOverrideVariable, {}).isEmpty())
    {
        std::cerr << "set " << PresetLibrary::rootOverrideVariable << " to a scratch folder for the factory presets\n";
        return 2;
    }

    TolvarAudioProcessor processor;
    // HQ is set once and holds for every row.
    processor.settings.hq = options.hq;

    // Every factory preset and the demanding settings, or those named (a key or a demanding setting's name).
    std::vector<MatchSetting> settings;
    // Built before the branch because named arguments are looked up in it as well.
    const auto demanding = demandingSettings();
    if (options.keys.isEmpty())
    {
        for (const auto& key : factoryPresetKeys (processor))
            settings.push_back (presetSetting (key));
        settings.insert (settings.end(), demanding.begin(), demanding.end());
    }
    for (const auto& name : options.keys)
    {
        // A name equal to a demanding setting's name picks that setting; anything else is taken as
        // a preset key, and an unknown key only fails later when it is applied.
        const auto named = std::find_if (demanding.begin(), demanding.end(), [&] (const auto& s) { return name == juce::String (s.name); });
        settings.push_back (named != demanding.end() ? *named : presetSetting (name));
    }

    // The block size and tolerances in this text are written out by hand and must be kept in step
    // with measureMatch's default and toleranceLu.
    std::printf ("MATCH at %.1f kHz, HQ %s, blocks of 512. Input and output loudness integrated from %.0f s on "
                 "(BS.1770-4 gating); tolerance +-0.5 LU, +-1 LU on the sweep; short-term spread on pink noise "
                 "from %.0f s on, limit 1 LU.\n\n",
                 options.rate / 1000.0, options.hq ? "on" : "off", settleSeconds, shortTermSettledSeconds);
    std::printf ("| Setting | Program | Input (LUFS) | Output (LUFS) | Output - input (LU) | Short-term spread (LU) "
                 "| Within | Final gain (dB) | Gain swing (dB) | Peak (dBFS) | Peak without MATCH (dBFS) "
                 "| Rest after a slow gain (dB) |\n"
                 "|---|---|---|---|---|---|---|---|---|---|---|---|\n");

    Worst worst;
    for (const auto& setting : settings)
        for (const auto program : allPrograms)
            for (const auto level : levels)
            {
                // The setting is applied again before every row so each program starts from the
                // same parameters; a failure stops the whole run with exit code 2, keeping the
                // rows already printed.
                if (! setting.apply (processor))
                {
                    std::cerr << "cannot apply " << setting.name << "\n";
                    return 2;
                }
                // Each row gets a freshly made input at the chosen rate.
                const auto input = makeProgram (program, options.rate, programSeconds (program), level);
                printRow (setting.name, program, level, measureMatch (processor, input), worst);
            }

    std::printf ("\nLargest |output - input|: %.2f LU; largest short-term spread on pink noise: %.2f LU; %d rows "
                 "outside the tolerance\n",
                 worst.difference, worst.spread, worst.misses);
    // Exit code 0 when every row is within tolerance, 1 when any misses, 2 for usage or setup
    // errors.
    return worst.misses == 0 ? 0 : 1;
}
