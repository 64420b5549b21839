#pragma once

#include "dsp/ControlTargets.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <limits>

// How the per-sample wet chain reads its smoothed controls (every smoothed value
// advances by one step per sample; steady values cost nothing per sample, and dB values are
// converted to gains per sample only while they ramp).
namespace tolvar::detail
{
using Smoothed = juce::SmoothedValue<float>;

// A smoothed value read once per sample: it advances only while it ramps, so a steady value
// costs nothing per sample.
struct PerSample
{
    explicit PerSample (Smoothed& s) noexcept : smoother (s), ramping (s.isSmoothing()), value (s.getCurrentValue()) {}

    float next() noexcept
    {
        if (ramping)
            value = smoother.getNextValue();
        return value;
    }

    Smoothed& smoother;
    const bool ramping;
    float value;
};

// targets::gainFactor of the last dB value asked for, kept until the value changes, so that a
// control standing still costs no conversion per block.
struct GainOfDecibels
{
    float operator() (float db) noexcept
    {
        if (! (db == lastDb)) // NaN is never equal: always converted
        {
            lastDb = db;
            lastGain = targets::gainFactor (db);
        }
        return lastGain;
    }

    float lastDb = std::numeric_limits<float>::quiet_NaN();
    float lastGain = 0.0f;
};

// A dB value read per sample and used as a gain factor: converted per sample only while it ramps.
struct PerSampleGain
{
    PerSampleGain (Smoothed& s, GainOfDecibels& blockStartGain) noexcept : db (s), gain (blockStartGain (db.value)) {}

    float next() noexcept
    {
        if (db.ramping)
            gain = targets::gainFactor (db.next());
        return gain;
    }

    PerSample db;
    float gain;
};

} // namespace tolvar::detail
