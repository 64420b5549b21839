/*
 * Feeds mono signals through one processor, preparing it afresh for each signal, and builds the
 * faded test tones the measurements send.
 */
#include "SettingsProbe.h"

#include "BlockProcessing.h"

namespace tolvar::render
{
SettingsProbe::SettingsProbe (const RenderOptions& options, Warnings warnings)
    : processor (makeProcessor (options, 1, warnings)), blockSize (options.blockSize)
{
}

std::vector<float> SettingsProbe::process (const std::vector<float>& signal)
{
    juce::AudioBuffer<float> audio (1, (int) signal.size());
    audio.copyFrom (0, 0, signal.data(), (int) signal.size());

    // Preparing before and releasing after each signal is what keeps one measurement's state out
    // of the next.
    processor->prepareToPlay (sampleRate, blockSize);
    processInBlocks (*processor, audio, blockSize);
    processor->releaseResources();

    const auto* out = audio.getReadPointer (0);
    return { out, out + signal.size() };
}

std::vector<float> makeTone (double frequency, double levelDb, int numSamples)
{
    const auto amplitude = juce::Decibels::decibelsToGain (levelDb);
    const auto step = juce::MathConstants<double>::twoPi * frequency / SettingsProbe::sampleRate;
    const auto fadeLength = toneFadeSeconds * SettingsProbe::sampleRate;
    std::vector<float> tone ((size_t) numSamples);
    for (size_t i = 0; i < tone.size(); ++i)
    {
        // Raised-cosine fade: at 48 kHz and 0.05 s the ramp spans 2400 samples, so sample 1200
        // gets 0.5 and from 2400 on the factor stays 1.
        const auto fade = 0.5 - 0.5 * std::cos (juce::MathConstants<double>::pi * std::min (1.0, (double) i / fadeLength));
        tone[i] = (float) (amplitude * fade * std::sin (step * (double) i));
    }
    return tone;
}
} // namespace tolvar::render
