/*
 * Generates the stereo test programs the match is measured on. makeProgram sizes both channels,
 * fills them with one of three generators and then scales the result with scaleToLoudness so its
 * integrated loudness equals the requested value. Pink noise comes from a small integer generator
 * with fixed seeds, so repeated runs produce the same samples. The bass-and-kick program and the
 * sweep are computed directly from the sample time.
 */
#include "MatchPrograms.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tolvar::measure
{
namespace
{
constexpr double pi = 3.14159265358979323846;

class Random
{
public:
    // Unsigned 32-bit arithmetic wraps modulo 2^32, which both the seed mixing and each step rely
    // on.
    explicit Random (std::uint32_t seed) : state (seed * 747796405u + 2891336453u) {}

    // Uniform in [-1, 1).
    double next()
    {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits of the state, 0..2^24-1, divided by 2^23 give [0, 2); subtracting 1
        // gives [-1, 1).
        return (double) (state >> 8) / 8388608.0 - 1.0;
    }

private:
    std::uint32_t state;
};

// White noise through a sum of first-order low-passes whose slopes add up to -3 dB per octave
// within 0.05 dB from 10 Hz to half of 44.1 kHz (the widely used "refined" pink filter).
class PinkFilter
{
public:
    double process (double white)
    {
        b0 = 0.99886 * b0 + white * 0.0555179;
        b1 = 0.99332 * b1 + white * 0.0750759;
        b2 = 0.96900 * b2 + white * 0.1538520;
        b3 = 0.86650 * b3 + white * 0.3104856;
        b4 = 0.55000 * b4 + white * 0.5329522;
        b5 = -0.7616 * b5 - white * 0.0168980;
        // b6 is added before it is updated, so it contributes the previous sample's white input.
        const auto pink = b0 + b1 + b2 + b3 + b4 + b5 + b6 + white * 0.5362;
        b6 = white * 0.115926;
        return pink;
    }

private:
    double b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b6 = 0;
};

void makePink (Stereo& s)
{
    // Each channel gets 80% shared and 20% own noise, filtered separately, which gives the slight
    // decorrelation between left and right.
    Random common (1), left (2), right (3);
    PinkFilter pl, pr;
    for (int i = 0; i < s.size(); ++i)
    {
        const auto shared = common.next();
        s.left[(size_t) i] = (float) pl.process (0.8 * shared + 0.2 * left.next());
        s.right[(size_t) i] = (float) pr.process (0.8 * shared + 0.2 * right.next());
    }
}

void makeBassAndKick (Stereo& s)
{
    const double notes[] { 41.2, 41.2, 55.0, 41.2, 73.4, 55.0, 49.0, 61.7 };
    constexpr double beat = 0.5, step = 0.25;
    // Coefficient of a one-pole low-pass at 400 Hz that rounds off the raw saw.
    const auto lowPass = std::exp (-2.0 * pi * 400.0 / s.sampleRate);
    double phase = 0.0, smoothSaw = 0.0;
    for (int i = 0; i < s.size(); ++i)
    {
        const auto t = i / s.sampleRate;
        const auto note = (long) (t / step);
        // The phase accumulates across note changes, so the waveform never jumps when the pitch
        // does.
        phase += notes[note % 8] / s.sampleRate;
        // phase - floor(phase + 0.5) lies in [-0.5, 0.5), so the saw spans [-1, 1).
        const auto saw = 2.0 * (phase - std::floor (phase + 0.5));
        smoothSaw = (1.0 - lowPass) * saw + lowPass * smoothSaw;
        const auto sinceNote = t - (double) note * step;
        // A 3 ms linear attack times a decay with a 0.25 s time constant; at the start of each
        // note the envelope is 0.
        const auto envelope = std::exp (-sinceNote / 0.25) * std::min (1.0, sinceNote / 0.003);
        const auto bass = (0.45 * smoothSaw + 0.5 * std::sin (2.0 * pi * phase)) * envelope;

        const auto sinceBeat = t - std::floor (t / beat) * beat;
        // The phase's slope gives an instantaneous frequency of 45 + 110·e^(-30t) Hz: 155 Hz at
        // the beat, gliding down toward 45 Hz.
        const auto kick = 0.9 * std::sin (2.0 * pi * (45.0 * sinceBeat + (110.0 / 30.0) * (1.0 - std::exp (-30.0 * sinceBeat))))
                          * std::exp (-sinceBeat / 0.18);

        s.left[(size_t) i] = (float) (bass + kick);
        s.right[(size_t) i] = (float) (0.97 * bass + kick);
    }
}

void makeSweep (Stereo& s)
{
    constexpr double from = 20.0, to = 20000.0;
    const auto seconds = s.seconds();
    // Chosen so that from·e^(rate·seconds) reaches `to`: for 60 s, rate = ln(1000)/60 ≈ 0.115 per
    // second.
    const auto rate = std::log (to / from) / seconds;
    for (int i = 0; i < s.size(); ++i)
    {
        const auto t = i / s.sampleRate;
        // Phase of a frequency from * e^(rate t), integrated; a 50 ms fade at both ends.
        const auto phase = 2.0 * pi * from * (std::exp (rate * t) - 1.0) / rate;
        // Gain rises from 0 over the first 50 ms and falls to 0 over the last 50 ms.
        const auto fade = std::min ({ 1.0, t / 0.05, (seconds - t) / 0.05 });
        s.left[(size_t) i] = s.right[(size_t) i] = (float) (fade * std::sin (phase));
    }
}
} // namespace

std::string programName (Program program)
{
    switch (program)
    {
        case Program::pinkNoise: return "pink noise";
        case Program::bassAndKick: return "bass and kick";
        case Program::sineSweep: return "sine sweep";
    }
    // Reached only for a value outside the enumerators; it yields an empty name.
    return {};
}

Stereo makeProgram (Program program, double sampleRate, double seconds, double lufs)
{
    Stereo s;
    s.sampleRate = sampleRate;
    // 20 s at 48 kHz gives 960000 samples per channel.
    const auto n = (size_t) std::lround (sampleRate * seconds);
    s.left.resize (n);
    s.right.resize (n);

    switch (program)
    {
        case Program::pinkNoise: makePink (s); break;
        case Program::bassAndKick: makeBassAndKick (s); break;
        case Program::sineSweep: makeSweep (s); break;
    }
    scaleToLoudness (s, lufs);
    return s;
}

void scaleToLoudness (Stereo& signal, double lufs)
{
    // The dB gap becomes a linear factor: a program measuring -30 LUFS and asked for -24 is
    // multiplied by 10^(6/20) ≈ 2.0.
    const auto gain = (float) std::pow (10.0, (lufs - Loudness (signal).integrated()) / 20.0);
    for (auto* channel : { &signal.left, &signal.right })
        for (auto& x : *channel)
            x *= gain;
}
} // namespace tolvar::measure
