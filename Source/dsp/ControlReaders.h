#pragma once

#include "dsp/ControlTargets.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <limits>

// How the per-sample wet chain reads its smoothed controls: a ramping value is read for every
// sample of a piece, a steady one costs nothing per sample, and dB values are converted to gains
// per sample only while they ramp.
namespace tolvar::detail
{
using Smoothed = juce::SmoothedValue<float>;

// A smoothed value read per sample: it advances only while it ramps, so a steady value costs
// nothing per sample.
struct PerSample
{
    explicit PerSample (Smoothed& s) noexcept : smoother (s), ramping (s.isSmoothing()), value (s.getCurrentValue()) {}

    // The values of the next n samples. The smoother steps in a local copy, which stays in
    // registers (the output could otherwise alias its members).
    void fill (float* out, int n) noexcept
    {
        if (n <= 0)
            return;
        if (! ramping)
        {
            std::fill_n (out, n, value);
            return;
        }
        auto local = smoother;
        for (int j = 0; j < n; ++j)
            out[j] = local.getNextValue();
        smoother = local;
        value = out[n - 1];
    }

    // Steps n samples on, as fill() does.
    void advance (int n) noexcept
    {
        if (! ramping)
            return;
        auto local = smoother;
        for (int j = 0; j < n; ++j)
            value = local.getNextValue();
        smoother = local;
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

    // The gains of the next n samples.
    void fill (float* out, int n) noexcept
    {
        if (n <= 0)
            return;
        db.fill (out, n);
        if (! db.ramping)
        {
            std::fill_n (out, n, gain);
            return;
        }
        for (int j = 0; j < n; ++j)
            out[j] = targets::gainFactor (out[j]);
        gain = out[n - 1];
    }

    PerSample db;
    float gain;
};

} // namespace tolvar::detail
