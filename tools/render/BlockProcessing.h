#pragma once

#include "RenderSource.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace tolvar::render
{
// Hears the fraction of the work done after each block.
using ProgressCallback = std::function<void (double)>;

// Processes the buffer in place in host-sized blocks, the last one shorter, as a host would after
// prepareToPlay, and compensates the processor's latency as a host does: the output lines up with
// the input, its tail included. Returns the CPU seconds spent inside the processor.
double processInBlocks (juce::AudioProcessor& processor, juce::AudioBuffer<float>& audio, int blockSize,
                        const ProgressCallback& onProgress = {});

// Takes the frames [start, start + count) of a processed block.
using BlockSink = std::function<void (const juce::AudioBuffer<float>& block, int start, int count)>;

// The same for audio that comes from a source and goes to a sink a block at a time: the
// processor gets exactly the blocks that processInBlocks would give it for the whole audio, so
// the output is the same sample for sample, while memory holds one block whatever the length.
double streamInBlocks (juce::AudioProcessor& processor, RenderSource& source, const BlockSink& sink, int blockSize,
                       const ProgressCallback& onProgress = {});
} // namespace tolvar::render
