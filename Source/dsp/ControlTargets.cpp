/*
 * Maps plain parameter values to the targets the smoothed controls ramp toward. These cover dB
 * gains, filter frequencies and Qs, the limiter's mode, amount and release, mix, polarity and
 * delay. Most functions clamp their input first, so out-of-range values land on a curve's end
 * points.
 */
#include "dsp/ControlTargets.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>

namespace tolvar::targets
{
float headroomPreDb (float headroom)
{
    const auto h = juce::jlimit (0.0f, 1.0f, headroom);
    // h = 0 gives 24 dB, 0.5 gives -12 dB and 1 gives -36 dB; headroomPostDb is its exact
    // negation, so the two always sum to 0 dB.
    return h <= 0.5f ? 24.0f - 72.0f * h : -12.0f - 48.0f * (h - 0.5f);
}

float headroomPostDb (float headroom)
{
    const auto h = juce::jlimit (0.0f, 1.0f, headroom);
    return h <= 0.5f ? 72.0f * h - 24.0f : 12.0f + 48.0f * (h - 0.5f);
}

float lowFrequency (float bassFrequency) { return juce::jlimit (10.0f, 240.0f, bassFrequency); }

float lowDriveDb (float bassDrive)
{
    const auto d = juce::jlimit (0.0f, 1.0f, bassDrive / 100.0f);
    // Continuous at d = 0.5 (12 dB), rising to 12 + 30 = 42 dB at d = 1.
    return d <= 0.5f ? 24.0f * d : 12.0f + 30.0f * std::pow (2.0f * (d - 0.5f), 1.2f);
}

float lowCompensationDb (float bassDrive) { return -9.0f * juce::jlimit (0.0f, 1.0f, bassDrive / 100.0f); }

float lowResonanceQ (float bassAmplitude)
{
    return 0.707f * std::pow (10.0f, juce::jlimit (0.0f, 100.0f, bassAmplitude) / 100.0f);
}

float lowPeakDb (float bassAmplitude) { return 6.0f * juce::jlimit (0.0f, 100.0f, bassAmplitude) / 100.0f; }
float lowTrimDb (float bassAmplitude) { return -2.0f * juce::jlimit (0.0f, 100.0f, bassAmplitude) / 100.0f; }

float lowBandPassQ (float driveDb)
{
    if (driveDb < 0.0f)
        return 0.4f;
    const auto d = std::min (driveDb, 24.0f);
    // Flat at 0.4 up to 12 dB of drive, then 0.05 per dB: 24 dB gives 1.0.
    return d <= 12.0f ? 0.4f : 0.4f + (d - 12.0f) * 0.05f;
}

float hiFrequency (float mainDriveFrequency, float sampleRate)
{
    return juce::jlimit (20.0f, 0.45f * sampleRate, mainDriveFrequency);
}

float hiQ (float mainDriveQ)
{
    const auto w = juce::jlimit (0.0f, 100.0f, mainDriveQ);
    // Two linear pieces: 2.3 at w = 0, 0.707 at 50 and 0.23 at 100.
    return w <= 50.0f ? 2.3f - w * 1.593f / 50.0f : 0.707f - (w - 50.0f) * 0.477f / 50.0f;
}

float hiDriveDb (float mainDriveSaturation)
{
    const auto s = juce::jlimit (0.0f, 1.0f, mainDriveSaturation / 100.0f);
    return s <= 0.5f ? 32.0f * s : 16.0f + 38.0f * std::pow (2.0f * (s - 0.5f), 1.2f);
}

float hiCompensationDb (float mainDriveSaturation)
{
    return -12.0f * juce::jlimit (0.0f, 1.0f, mainDriveSaturation / 100.0f);
}

float gainFactor (float gainDb) { return juce::Decibels::decibelsToGain (gainDb); }

// The cast truncates toward zero: 2.7 gives mode 2.
int limiterModeIndex (float clipMode) { return (int) clipMode; }

float limiterAmount (float clipMode) { return limiterModeIndex (clipMode) != 0 ? 1.0f : 0.0f; }

float limiterReleaseCoefficient (int mode, float sampleRate)
{
    // A one-pole coefficient for a 10 ms (mode 2) or 150 ms release. At 48 kHz mode 2 gives
    // exp(-1/480), about 0.9979. The rate is floored at 1 Hz.
    const double seconds = mode == 2 ? 0.01 : 0.15;
    return (float) std::exp (-1.0 / (seconds * std::max (1.0, (double) sampleRate)));
}

float wetPolarity (float wetPolarityParam) { return wetPolarityParam > 0.5f ? -1.0f : 1.0f; }

float wetMix (float bypassOn, float globalMix) { return bypassOn > 0.5f ? 0.0f : globalMix / 100.0f; }

float delaySamples (float msDelayForPhase, float sampleRate, int maxDelay)
{
    // At 48 kHz, 2 ms gives 96 samples, clamped to 0..maxDelay.
    return juce::jlimit (0.0f, (float) maxDelay, sampleRate * msDelayForPhase * 0.001f);
}

int maxDelaySamples (double sampleRate)
{
    // 44100 Hz gives 264.6, rounded up to 265; the 8192 cap only binds above about 1.37 MHz.
    return (int) std::ceil (juce::jlimit (0.0, (double) largestDelaySamples, sampleRate * 0.006));
}
} // namespace tolvar::targets
