/*
 * Helpers for the chain tests: a sine generator, RMS and largest-difference measures, block-wise
 * drivers that feed stereo or mono buffers through a SignalChain, and ready-made FilterInputs and
 * ChainInputs presets. The drivers call process on successive slices of the caller's vectors, so
 * the output replaces the input in place. The presets start from default-constructed inputs and
 * set only the fields they list.
 */
#pragma once

#include "ProgramMaterial.h"

#include "dsp/SignalChain.h"

#include <cmath>
#include <functional>
#include <vector>

namespace tolvar::testing
{
constexpr double pi = 3.14159265358979323846;

inline std::vector<float> sine (double frequency, double sampleRate, int n, float amplitude)
{
    std::vector<float> v ((size_t) n);
    for (int i = 0; i < n; ++i)
        v[(size_t) i] = amplitude * (float) std::sin (2.0 * pi * frequency * i / sampleRate);
    return v;
}

inline double rms (const std::vector<float>& v, size_t from, size_t to)
{
    double sum = 0.0;
    for (size_t i = from; i < to; ++i)
        sum += (double) v[i] * v[i];
    // Covers the range [from, to) and needs to > from; equal bounds divide zero by zero.
    return std::sqrt (sum / (double) (to - from));
}

inline double maxAbsDifference (const std::vector<float>& a, const std::vector<float>& b, size_t from = 0)
{
    double m = 0.0;
    // Only the shorter length is compared, so extra samples in the longer vector are ignored; a
    // `from` past both ends gives 0.
    for (size_t i = from; i < std::min (a.size(), b.size()); ++i)
        m = std::max (m, (double) std::abs (a[i] - b[i]));
    return m;
}

// Runs a stereo signal through the chain in blocks of `blockSize` (the last one shorter).
inline void runStereo (SignalChain& chain, std::vector<float>& left, std::vector<float>& right, int blockSize,
                       const ChainInputs& inputs, MeterLevels& meters)
{
    const int n = (int) left.size();
    for (int start = 0; start < n; start += blockSize)
    {
        // For example, 1000 samples in blocks of 512 run as 512 and then 488; `right` must be at
        // least as long as `left`.
        const auto len = std::min (blockSize, n - start);
        float* channels[] { left.data() + start, right.data() + start };
        chain.process (channels, 2, len, inputs, meters);
    }
}

inline void runStereo (SignalChain& chain, std::vector<float>& left, std::vector<float>& right, int blockSize,
                       const ChainInputs& inputs)
{
    // These meters start fresh for the run and are dropped afterwards.
    MeterLevels meters;
    runStereo (chain, left, right, blockSize, inputs, meters);
}

inline void runMono (SignalChain& chain, std::vector<float>& mono, int blockSize, const ChainInputs& inputs)
{
    MeterLevels meters;
    const int n = (int) mono.size();
    for (int start = 0; start < n; start += blockSize)
    {
        // The chain sees a single channel, so mono output can be compared with the left channel of
        // a stereo run.
        float* channels[] { mono.data() + start };
        chain.process (channels, 1, std::min (blockSize, n - start), inputs, meters);
    }
}

// The inputs of the dynamic filter sets at the default settings.
inline FilterInputs defaultFilterInputs (float sampleRate)
{
    FilterInputs in;
    in.sampleRate = sampleRate;
    in.lowFrequency = 50.0f;
    in.lowDriveDb = 0.0f;
    in.lowResonanceQ = 0.707f;
    in.lowPeakDb = 0.0f;
    in.hiFrequency = 2000.0f;
    in.hiQ = 0.707f;
    in.gritFreqLimit = 180.0f;
    in.gritHighPassRatio = 1.25f;
    in.gritLowPassRatio = 6.5f;
    return in;
}

// LOW drive and resonance, grit, HI band, transformer, SAFE limiter, 1 ms delay, 50 % mix.
inline ChainInputs allStagesInputs()
{
    ChainInputs in;
    in.params.bassAmplitude = 50.0f;
    in.params.bassDrive = 60.0f;
    in.params.tol = 40.0f;
    in.params.mainDriveSaturation = 40.0f;
    in.params.clipMode = 1.0f;
    in.params.msDelayForPhase = 1.0f;
    in.params.globalMix = 50.0f;
    return in;
}

// Every parameter at an end of its range that stresses the filters and the drives.
inline ChainInputs extremeInputs (bool low)
{
    ChainInputs in;
    auto& p = in.params;
    p.inputGain = 24.0f;
    p.outputGain = 36.0f;
    // Headroom 0 and 1 are the two ends that the headroom target tests map to +24 dB and -36 dB
    // before the stages.
    p.headroom = low ? 0.0f : 1.0f;
    p.bassFrequency = low ? 10.0f : 240.0f;
    p.bassAmplitude = 100.0f;
    p.bassDrive = 100.0f;
    p.tol = 100.0f;
    p.mainDriveFrequency = low ? 20.0f : 20000.0f;
    p.mainDriveQ = low ? 0.0f : 100.0f;
    p.mainDriveSaturation = 100.0f;
    p.msDelayForPhase = 6.0f;
    p.wetPolarity = 1.0f;
    in.settings.bassResoPostDrive = low;
    in.settings.v3Enabled = true;
    // Grit values are given positionally, in the member order of the settings' grit type.
    in.settings.grit = { 400.0f, 400.0f, low ? 10.0f : 500.0f, low ? 0.5f : 2.0f, low ? 3.0f : 10.0f, 0.5f };
    return in;
}
} // namespace tolvar::testing
