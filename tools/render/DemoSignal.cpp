#include "DemoSignal.h"

#include <cmath>

namespace tolvar::render
{
namespace
{
constexpr double tempo = 112.0;
constexpr int bars = 4;
constexpr double twoPi = 6.283185307179586;

// One note per eighth note: a minor riff around A1.
constexpr double bassLine[16] { 55.0, 55.0, 65.41, 55.0, 73.42, 55.0, 82.41, 73.42,
                                55.0, 55.0, 65.41, 55.0, 49.0, 49.0, 61.74, 65.41 };

void addBass (juce::AudioBuffer<float>& out, double sr)
{
    const auto eighth = 60.0 / tempo / 2.0;
    double phase = 0.0;
    for (int i = 0; i < out.getNumSamples(); ++i)
    {
        const auto t = i / sr;
        const auto step = (int) (t / eighth);
        const auto inNote = t - step * eighth;
        const auto f = bassLine[step % 16];
        phase += twoPi * f / sr;
        // A warm saw-ish tone from a few harmonics, with a plucked envelope.
        const auto tone = std::sin (phase) + 0.35 * std::sin (2 * phase) + 0.15 * std::sin (3 * phase);
        const auto env = std::exp (-inNote * 3.0) * std::min (1.0, inNote * 400.0);
        const auto s = (float) (0.32 * tone * env);
        out.addSample (0, i, s);
        out.addSample (1, i, s);
    }
}

void addKick (juce::AudioBuffer<float>& out, double sr)
{
    const auto beat = 60.0 / tempo;
    for (int i = 0; i < out.getNumSamples(); ++i)
    {
        const auto t = std::fmod (i / sr, beat);
        // Pitch sweep from 150 Hz down to 45 Hz; the phase is the integral of the sweep.
        const auto phase = twoPi * (45.0 * t + (105.0 / 30.0) * (1.0 - std::exp (-30.0 * t)));
        const auto s = (float) (0.55 * std::sin (phase) * std::exp (-t * 9.0));
        out.addSample (0, i, s);
        out.addSample (1, i, s);
    }
}

void addNoise (juce::AudioBuffer<float>& out, double sr)
{
    juce::Random random (1234);
    const auto sixteenth = 60.0 / tempo / 4.0;
    const auto beat = 60.0 / tempo;
    float previous[2] {};
    for (int i = 0; i < out.getNumSamples(); ++i)
    {
        const auto t = i / sr;
        const auto hat = std::exp (-std::fmod (t, sixteenth) * 60.0) * 0.06;
        const auto beatIndex = (int) (t / beat);
        const auto snare = (beatIndex % 2 == 1) ? std::exp (-std::fmod (t, beat) * 18.0) * 0.18 : 0.0;
        for (int ch = 0; ch < 2; ++ch)
        {
            const auto white = random.nextFloat() * 2.0f - 1.0f;
            // A first-difference tilts the hi-hat towards the top octaves.
            const auto bright = white - previous[ch];
            previous[ch] = white;
            out.addSample (ch, i, (float) (hat * bright + snare * white));
        }
    }
}
} // namespace

juce::AudioBuffer<float> makeDemoSignal()
{
    const auto seconds = bars * 4 * 60.0 / tempo;
    juce::AudioBuffer<float> out (2, (int) (seconds * demoSampleRate));
    out.clear();
    addBass (out, demoSampleRate);
    addKick (out, demoSampleRate);
    addNoise (out, demoSampleRate);

    // Leave about 6 dB of headroom, as a mixed track would: the default preset lifts the lows.
    out.applyGain (0.5f);
    return out;
}
} // namespace tolvar::render
