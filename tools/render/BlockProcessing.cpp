#include "BlockProcessing.h"

#include <chrono>

namespace tolvar::render
{
double processInBlocks (juce::AudioProcessor& processor, juce::AudioBuffer<float>& audio, int blockSize,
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
} // namespace tolvar::render
