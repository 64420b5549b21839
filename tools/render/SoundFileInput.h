#pragma once

#include "RenderSource.h"
#include "SoundFileHandle.h"

#include <vector>

namespace tolvar::render
{
inline constexpr double lowestSampleRate = 8000.0, highestSampleRate = 768000.0;

// A mono or stereo file in any format libsndfile reads (WAV, AIFF, FLAC, Ogg Vorbis and more),
// read in chunks as float samples with full scale at 1.0. Opening refuses, with a RenderError
// that names the file and the reason, what would not render honestly: no audio at all, more
// than two channels, a sample rate outside 8 kHz to 768 kHz, a file cut off (which libsndfile
// would partly read without a word). Reading throws when the samples end before the header
// said they would.
class SoundFileInput : public RenderSource
{
public:
    explicit SoundFileInput (const juce::File& file);

    int getNumChannels() const override { return info.channels; }
    double getSampleRate() const override { return info.samplerate; }
    juce::int64 getLengthInFrames() const override { return info.frames; }
    int read (juce::AudioBuffer<float>& block, int frames) override;

private:
    void open();
    void checkContents();
    bool readChunk();

    juce::File file;
    std::string path;
    SF_INFO info {};
    SoundFileHandle sound;
    std::vector<float> chunk; // interleaved
    sf_count_t chunkFrames = 0, chunkPosition = 0, framesRead = 0;
};
} // namespace tolvar::render
