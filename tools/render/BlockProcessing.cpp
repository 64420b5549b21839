/*
 * Drives a processor over audio the way a host does: each block gets one timed processBlock call,
 * and the times are summed. processInBlocks pads a whole buffer with latency samples of silence
 * and shifts the result back, in place. streamInBlocks reads blocks from a source, appends the
 * same silence and hands each block's kept frames to a sink. Both cut at the same multiples of the
 * block size, which is why their output matches.
 */
#include "BlockProcessing.h"

#include <chrono>

namespace tolvar::render
{
namespace
{
// Only the processBlock call is timed, on the steady clock; a fresh empty MIDI buffer each block
// means no MIDI reaches the processor.
double timedProcess (juce::AudioProcessor& processor, juce::AudioBuffer<float>& block)
{
    juce::MidiBuffer midi;
    const auto t0 = std::chrono::steady_clock::now();
    processor.processBlock (block, midi);
    return std::chrono::duration<double> (std::chrono::steady_clock::now() - t0).count();
}

double processAll (juce::AudioProcessor& processor, juce::AudioBuffer<float>& audio, int blockSize, const ProgressCallback& onProgress)
{
    const auto total = audio.getNumSamples();
    double seconds = 0.0;

    for (int start = 0; start < total; start += blockSize)
    {
        const auto length = std::min (blockSize, total - start);
        // A view onto audio's channels from start, so processing writes straight into audio; 1000
        // samples in 512-sample blocks give blocks of 512 and 488, reporting 0.512 then 1.0.
        juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), audio.getNumChannels(), start, length);
        seconds += timedProcess (processor, block);

        if (onProgress)
            onProgress ((double) (start + length) / total);
    }
    return seconds;
}
} // namespace

double processInBlocks (juce::AudioProcessor& processor, juce::AudioBuffer<float>& audio, int blockSize, const ProgressCallback& onProgress)
{
    const auto latency = processor.getLatencySamples();
    if (latency <= 0)
        return processAll (processor, audio, blockSize, onProgress);

    // Silence after the end brings the last samples out; the first `latency` are dropped.
    const auto total = audio.getNumSamples();
    // With latency 64 and 1000 samples, padded holds 1064, the last 64 silent; afterwards samples
    // 64..1063 are copied back to 0..999.
    juce::AudioBuffer<float> padded (audio.getNumChannels(), total + latency);
    padded.clear();
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
        padded.copyFrom (ch, 0, audio, ch, 0, total);
    const auto seconds = processAll (processor, padded, blockSize, onProgress);
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
        audio.copyFrom (ch, 0, padded, ch, latency, total);
    return seconds;
}

double streamInBlocks (juce::AudioProcessor& processor, RenderSource& source, const BlockSink& sink, int blockSize,
                       const ProgressCallback& onProgress)
{
    const auto channels = source.getNumChannels();
    const auto latency = std::max (0, processor.getLatencySamples());
    const auto expected = (double) source.getLengthInFrames() + latency;
    juce::AudioBuffer<float> buffer (channels, blockSize);

    // The input, then `latency` samples of silence that bring its last samples out; the first
    // `latency` samples that come out are dropped.
    int silenceLeft = latency, toDrop = latency;
    bool inputEnded = false;
    juce::int64 fed = 0;
    double seconds = 0.0;

    for (;;)
    {
        // A read shorter than the block counts as the end of input, and the source is not read
        // again after it.
        auto length = inputEnded ? 0 : source.read (buffer, blockSize);
        if (length < blockSize)
        {
            inputEnded = true;
            // Example: block 512, 700 input frames, latency 100: the first block drops 100 and
            // sinks 412; the second reads 188, adds 100 of silence and sinks 288; the third is
            // empty and ends the loop.
            const auto silence = std::min (blockSize - length, silenceLeft);
            for (int ch = 0; ch < channels; ++ch)
                buffer.clear (ch, length, silence);
            silenceLeft -= silence;
            length += silence;
        }
        if (length == 0)
            break;

        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), channels, 0, length);
        seconds += timedProcess (processor, block);

        const auto dropped = std::min (toDrop, length);
        toDrop -= dropped;
        if (length > dropped)
            sink (block, dropped, length - dropped);

        fed += length;
        if (onProgress)
            onProgress (std::min (1.0, (double) fed / std::max (1.0, expected)));
    }
    return seconds;
}
} // namespace tolvar::render
