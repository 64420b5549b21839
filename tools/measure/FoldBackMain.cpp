// tolvar-foldback: how far below the fundamental the strongest inharmonic component lies for a
// steady tone through every factory preset, at 44.1 and 48 kHz, with HQ off and on. The tones sit
// where their folded harmonics miss the harmonics themselves. Prints a Markdown table.
//
//   TOLVAR_PRESETS_ROOT=build/foldback-presets build/tools/tolvar-foldback [--details] [KEY...]
#include "FactoryKeys.h"
#include "FoldBack.h"

#include "core/TolvarAudioProcessor.h"

#include <cstdio>
#include <iostream>

namespace
{
using namespace tolvar;

// Each preset runs at both rates with both tones, four cases, and each case runs with HQ off and
// then on.
constexpr double rates[] { 44100.0, 48000.0 };
constexpr double tones[] { 2170.0, 5170.0 };
constexpr double toneLevelDb = -12.0;
constexpr double settleSeconds = 1.0;
// The analysed part is 2^17 samples after the settling time, which the fold-back measurement uses
// at exactly that power of two.
constexpr int analysisOrder = 17; // 131072 samples, about 2.7 s
constexpr int blockSize = 512;

// The steady output of the preset for a sine that fades in over 50 ms, after the settling time.
std::vector<float> settledOutput (TolvarAudioProcessor& processor, double sampleRate, double tone)
{
    // At 48 kHz this is 48000 settling samples plus 131072 analysed samples, 179072 in all.
    const auto settle = (int) (settleSeconds * sampleRate);
    const auto total = settle + (1 << analysisOrder);
    const auto amplitude = juce::Decibels::decibelsToGain (toneLevelDb);
    juce::AudioBuffer<float> audio (2, total);
    for (int i = 0; i < total; ++i)
    {
        // A linear ramp to full amplitude over 0.05 s, which is 2400 samples at 48 kHz. At -12 dB
        // the full amplitude is about 0.251.
        const auto fade = std::min (1.0, i / (0.05 * sampleRate));
        const auto x = (float) (amplitude * fade * std::sin (juce::MathConstants<double>::twoPi * tone * i / sampleRate));
        audio.setSample (0, i, x);
        audio.setSample (1, i, x);
    }

    // The processor is prepared again for each run, so the new rate and the HQ flag set beforehand
    // apply. Each block below refers to the samples of audio, so processing overwrites the input
    // in place, and the last block may be shorter than 512.
    processor.prepareToPlay (sampleRate, blockSize);
    juce::MidiBuffer midi;
    for (int start = 0; start < total; start += blockSize)
    {
        juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), 2, start, std::min (blockSize, total - start));
        processor.processBlock (block, midi);
    }
    const auto* out = audio.getReadPointer (0);
    // Only the left channel after the settling time is returned.
    return { out + settle, out + total };
}

void printHeader()
{
    std::printf ("| Preset | Rate | Tone | HQ off (dBc) | HQ on (dBc) | Gain (dB) |\n|---|---|---|---|---|---|\n");
}

struct Row
{
    measure::FoldBack off, on;
};

Row measureCase (TolvarAudioProcessor& processor, double rate, double tone)
{
    Row row;
    for (const bool hq : { false, true })
    {
        // The flag is set before settledOutput prepares and runs the processor.
        processor.settings.hq = hq;
        const auto result = measure::measureFoldBack (settledOutput (processor, rate, tone), rate, tone);
        (hq ? row.on : row.off) = result;
    }
    return row;
}
} // namespace

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    // Without the override variable the tool stops with exit code 2 before measuring anything.
    if (juce::SystemStats::getEnvironmentVariable (PresetLibrary::rootOverrideVariable, {}).isEmpty())
    {
        std::cerr << "set " << PresetLibrary::rootOverrideVariable << " to a scratch folder for the factory presets\n";
        return 2;
    }

    bool details = false;
    juce::StringArray requested;
    // --details, in any position, adds the components' frequencies to the table; every other
    // argument is taken as a preset key.
    for (int i = 1; i < argc; ++i)
        if (juce::String (argv[i]) == "--details")
            details = true;
        else
            requested.add (argv[i]);

    TolvarAudioProcessor processor;
    // With no keys given, all factory presets are measured, in natural order.
    const auto keys = requested.isEmpty() ? measure::factoryPresetKeys (processor) : requested;
    double worstOn = -1000.0;
    printHeader();
    for (const auto& key : keys)
    {
        // A key that does not load stops the run with code 2; the rows already printed remain.
        if (! processor.library.loadPresetFile (processor.library.resolveKey (key)))
        {
            std::cerr << "no preset " << key << "\n";
            return 2;
        }
        for (const auto rate : rates)
            for (const auto tone : tones)
            {
                const auto row = measureCase (processor, rate, tone);
                // Keeps the highest dBc of any HQ-on case, which is the least suppressed
                // component.
                worstOn = std::max (worstOn, row.on.dbc);
                // The key is printed without its folder, so Factory/X appears as X.
                std::printf ("| %s | %.1f kHz | %.2f kHz | %.1f", key.fromFirstOccurrenceOf ("/", false, false).toRawUTF8(),
                             rate / 1000.0, tone / 1000.0, row.off.dbc);
                if (details)
                    std::printf (" at %.0f Hz", row.off.frequency);
                std::printf (" | %.1f", row.on.dbc);
                if (details)
                    std::printf (" at %.0f Hz", row.on.frequency);
                // The last column is HQ off minus HQ on: -40 off and -70 on gives 30.0.
                std::printf (" | %.1f |\n", row.off.dbc - row.on.dbc);
                // Flushed after each row, so results appear while the remaining cases run.
                std::fflush (stdout);
            }
    }
    std::printf ("\nWorst with HQ on: %.1f dBc\n", worstOn);
    return 0;
}
