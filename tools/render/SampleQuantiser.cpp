/*
 * Converts float samples to scaled integers one at a time, keeping the dither generator and the
 * clip count in the object, so successive quantise calls continue a single stream.
 */
#include "SampleQuantiser.h"

#include <cmath>

namespace tolvar::render
{
SampleQuantiser::SampleQuantiser (int bitDepth, bool useDither)
    : bits (bitDepth), dither (useDither), scale (std::ldexp (1.0, bitDepth - 1)), maxValue (scale - 1.0)
{
    jassert (bits == 16 || bits == 24);
}

int SampleQuantiser::quantiseSample (float x)
{
    // Non-finite samples never reach a file as noise: they become silence.
    auto value = std::isfinite (x) ? (double) x * scale : 0.0;
    if (dither)
        value += random.nextDouble() - random.nextDouble();

    value = std::floor (value + 0.5);
    // For example 1.0f at 16 bits gives 32768, above maxValue 32767, so it is counted and clamped
    // to 32767; each out-of-range sample counts once.
    if (value > maxValue || value < -scale)
    {
        ++clipped;
        value = juce::jlimit (-scale, maxValue, value);
    }
    // libsndfile takes the top bits of a 32-bit int.
    return (int) ((juce::int64) value * ((juce::int64) 1 << (32 - bits)));
}

void SampleQuantiser::quantise (const juce::AudioBuffer<float>& audio, int start, int count, std::vector<int>& out)
{
    const auto channels = audio.getNumChannels();
    // Frames are interleaved: sample i of channel ch goes to i * channels + ch.
    out.resize ((size_t) channels * (size_t) count);
    for (int i = 0; i < count; ++i)
        for (int ch = 0; ch < channels; ++ch)
            out[(size_t) i * (size_t) channels + (size_t) ch] = quantiseSample (audio.getSample (ch, start + i));
}
} // namespace tolvar::render
