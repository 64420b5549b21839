/*
 * The signal is built in double precision in one pass that also tracks the largest absolute sample
 * of either channel, and a second pass writes float copies scaled by peak over that maximum. The
 * oscillator phase, the one-pole filter states and the noise state all carry from sample to
 * sample, so the result depends only on the rate, length, peak and seed.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

// Stereo program material for the dsp tests and the benchmark, made the same way on every
// machine: a saw + sub-sine bass line in eighth notes, a pitch-swept kick on every beat,
// off-beat hi-hat noise and a pad, slightly decorrelated between the channels and scaled to a
// given peak (0.8 by default).
namespace tolvar::testing
{
// size() reports the left length; makeProgramMaterial always resizes both channels to the same n.
struct StereoSignal
{
    std::vector<float> left, right;
    int size() const noexcept { return (int) left.size(); }
};

// n truncates sampleRate * seconds, so 48000 Hz and 1.0 s give 48000 samples; with n = 0 the
// scaling loop never runs, so the zero maxAbs is never divided by.
inline StereoSignal makeProgramMaterial (double sampleRate, double seconds, float peak = 0.8f, std::uint32_t seed = 1)
{
    const auto n = (int) (sampleRate * seconds);
    StereoSignal s;
    s.left.resize ((size_t) n);
    s.right.resize ((size_t) n);

    constexpr double pi = 3.14159265358979323846;
    const double notes[] { 41.2, 41.2, 55.0, 41.2, 73.4, 55.0, 49.0, 61.7 };
    const double beat = 0.5, step = 0.25;
    double phase = 0.0, lpSaw = 0.0, hpStateL = 0.0, hpStateR = 0.0;
    const double lpCoeff = std::exp (-2.0 * pi * 400.0 / sampleRate);
    const double hatCoeff = std::exp (-2.0 * pi * 3000.0 / sampleRate);
    // The seed is scrambled before the linear congruential steps, so seed 0 still starts from a
    // nonzero state.
    std::uint32_t rng = seed * 747796405u + 2891336453u;
    auto noise = [&rng]
    {
        rng = rng * 1664525u + 1013904223u;
        // The top 24 bits of the state, divided by 2^23, span [0, 2); subtracting 1 gives [-1, 1).
        return (double) (rng >> 8) / 8388608.0 - 1.0;
    };

    std::vector<double> l ((size_t) n), r ((size_t) n);
    double maxAbs = 0.0;
    for (int i = 0; i < n; ++i)
    {
        const double t = i / sampleRate;
        // idx counts quarter-second steps, so at t = 1.3 s idx is 5 and the note is notes[5] =
        // 55.0.
        const auto idx = (long) (t / step);
        const double f = notes[idx % 8];
        phase += f / sampleRate;
        // The phase is never wrapped; subtracting the nearest integer maps it to a saw in [-1, 1).
        const double saw = 2.0 * (phase - std::floor (phase + 0.5));
        lpSaw = (1.0 - lpCoeff) * saw + lpCoeff * lpSaw;
        const double tin = t - (double) idx * step;
        const double env = std::exp (-tin / 0.25) * std::min (1.0, tin / 0.003);
        const double bass = (0.45 * lpSaw + 0.5 * std::sin (2.0 * pi * phase)) * env;

        const double kt = t - std::floor (t / beat) * beat;
        // The argument's time derivative is 45 + 110 * exp(-30 kt) Hz, so each kick sweeps from
        // 155 Hz down toward 45 Hz.
        const double kick = 0.9 * std::sin (2.0 * pi * (45.0 * kt + (110.0 / 30.0) * (1.0 - std::exp (-30.0 * kt))))
                          * std::exp (-kt / 0.18);

        // Shifting t by half a beat puts hat onsets at 0.25 s, 0.75 s and so on, between the
        // kicks.
        const double ht = (t + beat / 2.0) - std::floor ((t + beat / 2.0) / beat) * beat;
        const double hatEnv = 0.15 * std::exp (-ht / 0.03);
        const double nl = noise(), nr = noise();
        // hpState is a one-pole lowpass of the noise, so noise minus hpState below is its
        // highpassed part.
        hpStateL = (1.0 - hatCoeff) * nl + hatCoeff * hpStateL;
        hpStateR = (1.0 - hatCoeff) * nr + hatCoeff * hpStateR;

        const double pad = 0.08 * (std::sin (2.0 * pi * 220.0 * t) + std::sin (2.0 * pi * 277.2 * t + 0.3)
                                   + std::sin (2.0 * pi * 329.6 * t + 1.1));
        const double ride = 0.8 + 0.2 * std::sin (2.0 * pi * 0.13 * t);

        l[(size_t) i] = ride * (bass + kick + hatEnv * (nl - hpStateL) + pad);
        r[(size_t) i] = ride * (0.97 * bass + kick + hatEnv * (nr - hpStateR) + 1.03 * pad);
        maxAbs = std::max ({ maxAbs, std::abs (l[(size_t) i]), std::abs (r[(size_t) i]) });
    }

    for (size_t i = 0; i < (size_t) n; ++i)
    {
        s.left[i] = (float) (l[i] * peak / maxAbs);
        s.right[i] = (float) (r[i] * peak / maxAbs);
    }
    return s;
}
} // namespace tolvar::testing
