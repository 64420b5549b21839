#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// A slot-clean snapshot held as bytes in AudioProcessor::copyXmlToBinary's wrapper: how the A/B
// slots and the state clipboard keep settings. An empty block means "no snapshot".
namespace tolvar
{
// The snapshot encoded; empty when the tree gives no element.
juce::MemoryBlock encodeSlotBlob (const juce::ValueTree& snapshot);

// The stored tree, or an invalid tree when the block holds none.
juce::ValueTree decodeSlotBlob (const juce::MemoryBlock& block);

// Not empty, decodes to an element, and that element is a valid TolvarParams tree.
bool isValidSlotSnapshot (const juce::MemoryBlock& block);

// Re-encodes a valid block without the slot fields (isStateA, bypassOn) and returns true; returns
// false and leaves the block alone when it holds no valid snapshot. Validates and cleans in one read.
bool recleanSlotBlob (juce::MemoryBlock& block);

// The live settings as a slot-clean block (empty if no element results).
juce::MemoryBlock captureSlotBlob (juce::AudioProcessorValueTreeState& parameters);

// Makes a valid block's settings live with bypass carried over. False when nothing was applied.
bool applySlotBlob (const juce::MemoryBlock& block, juce::AudioProcessorValueTreeState& parameters);
} // namespace tolvar
