#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <sndfile.h>

#include <cmath>
#include <vector>

// Writing and reading the renderer's inputs and outputs with libsndfile itself, so that the
// tests check the files that other programs see.
namespace tolvar::testing
{
struct SoundFileContents
{
    SF_INFO info {};
    juce::AudioBuffer<float> audio;
    bool ok = false;
};

inline SoundFileContents readSoundFile (const juce::File& file)
{
    SoundFileContents c;
    auto* sound = sf_open (file.getFullPathName().toRawUTF8(), SFM_READ, &c.info);
    if (sound == nullptr)
        return c;
    std::vector<float> interleaved ((size_t) (c.info.frames * c.info.channels));
    const auto got = sf_readf_float (sound, interleaved.data(), c.info.frames);
    sf_close (sound);
    c.audio.setSize (c.info.channels, (int) c.info.frames);
    for (int ch = 0; ch < c.info.channels; ++ch)
        for (int i = 0; i < (int) c.info.frames; ++i)
            c.audio.setSample (ch, i, interleaved[(size_t) (i * c.info.channels + ch)]);
    c.ok = got == c.info.frames;
    return c;
}

// Writes the samples in the given libsndfile format. Integer formats get exactly the samples'
// values rounded to their bits, so that a reader must give back audio / 2^(bits-1) exactly.
inline bool writeSoundFile (const juce::File& file, int format, double sampleRate, const juce::AudioBuffer<float>& audio)
{
    SF_INFO info {};
    info.samplerate = (int) sampleRate;
    info.channels = audio.getNumChannels();
    info.format = format;
    auto* sound = sf_open (file.getFullPathName().toRawUTF8(), SFM_WRITE, &info);
    if (sound == nullptr)
        return false;

    const auto frames = (size_t) audio.getNumSamples();
    const auto channels = (size_t) audio.getNumChannels();
    const auto subtype = format & SF_FORMAT_SUBMASK;
    const int bits = subtype == SF_FORMAT_PCM_16 ? 16 : subtype == SF_FORMAT_PCM_24 ? 24 : subtype == SF_FORMAT_PCM_32 ? 32 : 0;
    sf_count_t written = 0;
    if (bits > 0)
    {
        std::vector<int> samples (frames * channels);
        for (size_t i = 0; i < frames; ++i)
            for (size_t ch = 0; ch < channels; ++ch)
            {
                const auto value = std::llround ((double) audio.getSample ((int) ch, (int) i) * std::ldexp (1.0, bits - 1));
                samples[i * channels + ch] = (int) (value * (1LL << (32 - bits)));
            }
        written = sf_writef_int (sound, samples.data(), (sf_count_t) frames);
    }
    else
    {
        std::vector<float> samples (frames * channels);
        for (size_t i = 0; i < frames; ++i)
            for (size_t ch = 0; ch < channels; ++ch)
                samples[i * channels + ch] = audio.getSample ((int) ch, (int) i);
        written = sf_writef_float (sound, samples.data(), (sf_count_t) frames);
    }
    return sf_close (sound) == 0 && written == (sf_count_t) frames;
}

// Two different tones, one per channel, below full scale: a known signal to send through.
inline juce::AudioBuffer<float> knownSignal (int channels, int samples, double sampleRate, float peak = 0.5f)
{
    juce::AudioBuffer<float> audio (channels, samples);
    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < samples; ++i)
            audio.setSample (ch, i, peak * (float) std::sin (juce::MathConstants<double>::twoPi * (220.0 + 370.0 * ch) * i / sampleRate));
    return audio;
}

// The largest difference between two buffers of the same shape, or infinity if they differ in shape.
inline double largestDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return HUGE_VAL;
    double largest = 0.0;
    for (int ch = 0; ch < a.getNumChannels(); ++ch)
        for (int i = 0; i < a.getNumSamples(); ++i)
            largest = std::max (largest, std::abs ((double) a.getSample (ch, i) - b.getSample (ch, i)));
    return largest;
}
} // namespace tolvar::testing
