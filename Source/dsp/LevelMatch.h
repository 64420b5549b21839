#pragma once

#include "dsp/CeilingGuard.h"
#include "dsp/ChainInputs.h"
#include "dsp/LoudnessMeter.h"
#include "dsp/MatchGain.h"

#include <vector>

namespace tolvar
{
// The level match (the `match` setting): a gain that keeps the output as loud as the input, so
// that bypass, the A/B slots and presets can be compared at equal loudness.
//
// It meters the input (the dry signal as the mixer takes it) and the output before the gain (dry
// and wet mixed at the setting's own mix, also while bypassed), and scales the wet signal, after
// every stage of the wet path, by MatchGain's gain. The ceiling guard then holds the limiter's
// ceiling on the scaled wet signal as the limiter holds it without the match. At a mix below
// 100 % the dry share of the output gets the same gain after the mix (matchDryShare), so the
// whole output changes level and nothing else; bypassed, the dry signal passes untouched, and the
// processed sound comes back already matched.
//
// OUT trims on top: the output is metered as if OUT stood where the slot's preset put it, so the
// preset's own OUT is matched away with the rest of the sound and whatever the user turns OUT by
// stays as a level difference (ChainSettings::matchTrimDb).
//
// Off, the stage glides its gain back to unity and then does nothing at all: the output is the
// chain's output without the stage, bit for bit.
class LevelMatch
{
public:
    // Allocates the copies of a block.
    void prepare (int maxBlockSize);

    // Clears everything; the match starts engaged at 0 dB when the inputs ask for it. Allocates nothing.
    void restart (double sampleRate, const ChainInputs& inputs) noexcept;

    // At the start of each block.
    void setTargets (const ChainInputs& inputs) noexcept;

    // Whether the stage works on the coming block.
    bool isActive() const noexcept { return active; }

    // The block's dry signal, before the wet path overwrites the buffer it may share.
    void captureDry (const float* const* dry, int numChannels, int numSamples) noexcept;

    // The wet signal after every other stage of the wet path, before the mix: metered together
    // with the dry signal, then scaled, then guarded.
    void processWet (float* const* wet, int numChannels, int numSamples) noexcept;

    // After the mix: the dry share of the output gets the gain the wet signal got. wetMix is
    // the wet proportion the mixer has reached, which tells how far a bypass has faded.
    void matchDryShare (float* const* output, int numChannels, int numSamples, float wetMix) noexcept;

    float gainDb() const noexcept { return control.gainDb(); }
    const LoudnessMeter& getMeter() const noexcept { return meter; }
    const MatchGain& getControl() const noexcept { return control; }

private:
    void startFromRest (const ChainInputs& inputs) noexcept;
    const float* const* outputBeforeGain (const float* const* wet, int numChannels, int numSamples) noexcept;
    void meterAndPlanGains (const float* const* outputSignal, int numChannels, int numSamples) noexcept;
    LoudnessReading trimmed (LoudnessReading reading) const noexcept;

    double sampleRate = 44100.0;
    LoudnessMeter meter;
    MatchGain control;
    CeilingGuard guard;

    bool active = false;
    float settingMix = 1.0f;
    double trimPower = 1.0; // the output's mean squares are metered times this (OUT's trim undone)
    float trimPowerDb = 0.0f; // the trim trimPower was computed from
    bool bypassed = false;

    // The gain moves linearly over each segment, from its value at the segment's start to the
    // value MatchGain chose at the end of the one before, which the segment's last sample has.
    float segmentStartGain = 1.0f, segmentTarget = 1.0f, segmentStep = 0.0f;

    std::vector<float> dry[2], mixed[2], gains;
    const float* mixedPointers[2] {};
};
} // namespace tolvar
