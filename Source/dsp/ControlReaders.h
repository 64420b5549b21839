#pragma once

#include "dsp/ControlTargets.h"

#include <juce_audio_basics/juce_audio_basics.h>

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

// A dB value read per sample and used as a gain factor: converted per sample only while it ramps.
struct PerSampleGain
{
    explicit PerSampleGain (Smoothed& s) noexcept : db (s), gain (targets::gainFactor (db.value)) {}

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
