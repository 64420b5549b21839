#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace tolvar::render
{
// Processes the buffer in place in host-sized blocks, the last one shorter, as a host would after
// prepareToPlay, and compensates the processor's latency as a host does: the output lines up with
// the input, its tail included. onProgress, when set, hears the fraction done after each block.
// Returns the CPU seconds spent inside the processor.
double processInBlocks (juce::AudioProcessor& processor, juce::AudioBuffer<float>& audio, int blockSize,
                        const std::function<void (double)>& onProgress = {});
} // namespace tolvar::render
