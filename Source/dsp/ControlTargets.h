#pragma once

#include "dsp/ChainInputs.h"

// How each smoothed control value follows the parameters: the target curves of every stage.
namespace tolvar::targets
{
// Headroom: a pre-gain into the nonlinear stages and the opposite post-gain out of them.
float headroomPreDb (float headroom);
float headroomPostDb (float headroom);

// LOW band.
float lowFrequency (float bassFrequency);
float lowDriveDb (float bassDrive);         // 0..42 dB
float lowCompensationDb (float bassDrive);  // 0..-9 dB
float lowResonanceQ (float bassAmplitude);  // 0.707..7.07
float lowPeakDb (float bassAmplitude);      // 0..6 dB
float lowTrimDb (float bassAmplitude);      // 0..-2 dB
float lowBandPassQ (float lowDriveDb);      // 0.4..1.0

// HI band.
float hiFrequency (float mainDriveFrequency, float sampleRate);
float hiQ (float mainDriveQ);               // 2.3 at 0, 0.707 at 50, 0.23 at 100
float hiDriveDb (float mainDriveSaturation); // 0..54 dB
float hiCompensationDb (float mainDriveSaturation); // 0..-12 dB

// Output stages.
float gainFactor (float gainDb);            // 10^(dB/20), 0 at -100 dB and below
float limiterAmount (float clipMode);
float limiterReleaseCoefficient (int mode, float sampleRate);
int limiterModeIndex (float clipMode);
float wetPolarity (float wetPolarityParam);
float wetMix (float bypassOn, float globalMix);
float delaySamples (float msDelayForPhase, float sampleRate, int maxDelaySamples);
int maxDelaySamples (double sampleRate);    // 6 ms, at most largestDelaySamples
inline constexpr int largestDelaySamples = 8192;
} // namespace tolvar::targets
