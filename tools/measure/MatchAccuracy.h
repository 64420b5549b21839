#pragma once

#include "FactoryKeys.h"
#include "MatchPrograms.h"

#include "core/TolvarAudioProcessor.h"

#include <functional>
#include <string>
#include <vector>

namespace tolvar::measure
{
// How closely MATCH brings a setting's output to the input's loudness, measured through the real
// processor: the program runs once with MATCH on and once with it off.
struct MatchResult
{
    double inputLufs = 0.0, outputLufs = 0.0; // integrated, from settleSeconds on
    double shortTermSpread = 0.0;             // max - min of short-term output minus input, settled
    float finalGainDb = 0.0f;                 // the match gain at the end
    float gainSwingDb = 0.0f;                 // max - min of the match gain, block by block, settled
    double outputPeakDb = 0.0;                // with MATCH on
    double peakWithoutMatchDb = 0.0;          // the same setting with MATCH off
    double levelOnlyResidualDb = 0.0;         // what is left of the output with MATCH once a slow gain is taken from the output without

    double difference() const noexcept { return outputLufs - inputLufs; }
};

// The integrated loudness is compared from here on (the first window of the match filling).
inline constexpr double settleSeconds = 3.0;
// Short-term windows ending after this are settled: the gain has followed and a whole 3 s window lies behind.
inline constexpr double shortTermSettledSeconds = 8.0;

// A setting: a factory preset or a hand-made one, applied to a processor.
struct MatchSetting
{
    std::string name;
    std::function<bool (TolvarAudioProcessor&)> apply; // false when it cannot be applied
};

MatchSetting presetSetting (const juce::String& key);

// Two settings chosen to be hard on the match: a hot, strongly frequency-shaping setting far
// louder than its input with the limiter off, and a half-mixed, phase-flipped, delayed wet path
// into the AGGRO limiter with OUT turned down, which the match must raise.
std::vector<MatchSetting> demandingSettings();

// Runs `input` through the processor at its rate in blocks of blockSize, MATCH on and off.
MatchResult measureMatch (TolvarAudioProcessor& processor, const Stereo& input, int blockSize = 512);

// The output of the processor for `input`, with MATCH as given; the match gain after each block
// goes to gains when given.
Stereo runProcessor (TolvarAudioProcessor& processor, const Stereo& input, bool match, int blockSize = 512,
                     std::vector<float>* gains = nullptr);

// Tolerance of the integrated difference on a program.
inline double toleranceLu (Program program) { return program == Program::sineSweep ? 1.0 : 0.5; }
inline constexpr double shortTermSpreadLimitLu = 1.0;
} // namespace tolvar::measure
