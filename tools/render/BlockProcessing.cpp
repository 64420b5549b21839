#include "BlockProcessing.h"

#include <chrono>

namespace tolvar::render
{
namespace
{
double processAll (juce::AudioProcessor& processor, juce::AudioBuffer<float>& audio, int blockSize,
                   const std::function<void (double)>& onProgress)
{
    const auto total = audio.getNumSamples();
    juce::MidiBuffer midi;
    double seconds = 0.0;

    for (int start = 0; start < total; start += blockSize)
    {
        const auto length = std::min (blockSize, total - start);
        juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), audio.getNumChannels(), start, length);

        const auto t0 = std::chrono::steady_clock::now();
        processor.processBlock (block, midi);
        seconds += std::chrono::duration<double> (std::chrono::steady_clock::now() - t0).count();

        if (onProgress)
            onProgress ((double) (start + length) / total);
    }
    return seconds;
}
} // namespace

double processInBlocks (juce::AudioProcessor& processor, juce::AudioBuffer<float>& audio, int blockSize,
                        const std::function<void (double)>& onProgress)
{
    const auto latency = processor.getLatencySamples();
    if (latency <= 0)
        return processAll (processor, audio, blockSize, onProgress);

    // Silence after the end brings the last samples out; the first `latency` are dropped.
    const auto total = audio.getNumSamples();
    juce::AudioBuffer<float> padded (audio.getNumChannels(), total + latency);
    padded.clear();
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
        padded.copyFrom (ch, 0, audio, ch, 0, total);
    const auto seconds = processAll (processor, padded, blockSize, onProgress);
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
        audio.copyFrom (ch, 0, padded, ch, latency, total);
    return seconds;
}
} // namespace tolvar::render
