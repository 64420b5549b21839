#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace tolvar::render
{
// Where the audio of a render comes from: in order, a block at a time, so that nothing holds
// more of it than a block.
class RenderSource
{
public:
    virtual ~RenderSource() = default;

    virtual int getNumChannels() const = 0;
    virtual double getSampleRate() const = 0;
    virtual juce::int64 getLengthInFrames() const = 0;

    // Fills the first `frames` samples of each of the block's channels and returns how many it
    // filled: fewer than asked only where the audio ends. Throws RenderError when the audio
    // cannot be read.
    virtual int read (juce::AudioBuffer<float>& block, int frames) = 0;
};

// The whole audio already in memory (the built-in demo).
class BufferSource : public RenderSource
{
public:
    BufferSource (juce::AudioBuffer<float> content, double sampleRate) : audio (std::move (content)), rate (sampleRate) {}

    int getNumChannels() const override { return audio.getNumChannels(); }
    double getSampleRate() const override { return rate; }
    juce::int64 getLengthInFrames() const override { return audio.getNumSamples(); }

    int read (juce::AudioBuffer<float>& block, int frames) override
    {
        const auto n = std::min (frames, audio.getNumSamples() - position);
        for (int ch = 0; ch < audio.getNumChannels(); ++ch)
            block.copyFrom (ch, 0, audio, ch, position, n);
        position += n;
        return n;
    }

private:
    juce::AudioBuffer<float> audio;
    double rate;
    int position = 0;
};
} // namespace tolvar::render
