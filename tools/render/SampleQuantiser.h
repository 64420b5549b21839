#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

namespace tolvar::render
{
// Turns float samples into integer samples of 16 or 24 bits, interleaved and scaled to the top
// of an int as libsndfile's integer writing expects. Full scale is 1.0; what lies beyond is
// clipped and counted. 16-bit samples get TPDF dither spanning ±1 LSB (the difference of two
// uniform random values), from a fixed seed so that renders repeat exactly.
class SampleQuantiser
{
public:
    SampleQuantiser (int bits, bool dither);

    // Fills out with the frames [start, start + count) of the buffer, channels interleaved. Called
    // for consecutive pieces of a stream, it gives what one call for the whole would give.
    void quantise (const juce::AudioBuffer<float>& audio, int start, int count, std::vector<int>& out);

    juce::int64 clippedSamples() const noexcept { return clipped; }

private:
    int quantiseSample (float x);

    const int bits;
    const bool dither;
    const double scale;     // one LSB is 1 / scale
    const double maxValue;  // the largest integer, scale - 1
    juce::Random random { 0x746f6c76 };
    juce::int64 clipped = 0;
};
} // namespace tolvar::render
