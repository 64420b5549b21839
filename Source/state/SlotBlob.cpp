/*
 * Converts between a snapshot tree and its bytes: copyXmlToBinary on the way out and
 * safexml::parseBinary, with its nesting and entity checks, on the way in. The slot operations are
 * built on that pair. They validate a block, re-clean it, capture the live settings, and apply a
 * block with the live bypass kept.
 */
#include "state/SlotBlob.h"

#include "state/SafeXml.h"
#include "state/Snapshot.h"

namespace tolvar
{
juce::MemoryBlock encodeSlotBlob (const juce::ValueTree& snapshot)
{
    juce::MemoryBlock block;
    if (auto xml = snapshot.createXml())
        juce::AudioProcessor::copyXmlToBinary (*xml, block);
    return block;
}

juce::ValueTree decodeSlotBlob (const juce::MemoryBlock& block)
{
    if (auto xml = safexml::parseBinary (block.getData(), block.getSize()))
        return juce::ValueTree::fromXml (*xml);
    return {};
}

bool isValidSlotSnapshot (const juce::MemoryBlock& block)
{
    // An empty block is refused before any parsing; any other block is decoded once.
    return ! block.isEmpty() && decodeSlotBlob (block).hasType (tags::params);
}

bool recleanSlotBlob (juce::MemoryBlock& block)
{
    auto tree = decodeSlotBlob (block);
    if (! tree.hasType (tags::params))
        return false;

    // Stripping runs on the decoded tree, so a block that held isStateA or a bypass entry is
    // rewritten without them.
    stripSlotFields (tree);
    auto cleaned = encodeSlotBlob (tree);
    if (cleaned.isEmpty())
        return false;

    block = std::move (cleaned);
    return true;
}

juce::MemoryBlock captureSlotBlob (juce::AudioProcessorValueTreeState& parameters)
{
    auto snapshot = takeSnapshot (parameters);
    stripSlotFields (snapshot);
    return encodeSlotBlob (snapshot);
}

bool applySlotBlob (const juce::MemoryBlock& block, juce::AudioProcessorValueTreeState& parameters)
{
    auto incoming = decodeSlotBlob (block);
    if (! incoming.hasType (tags::params))
        return false;

    stripSlotFields (incoming);
    // The live bypass entry replaces any the block had, so applying a slot leaves the bypass
    // unchanged. replaceLiveState then fills missing or unusable values from the live ones.
    carryBypass (takeSnapshot (parameters), incoming);
    replaceLiveState (incoming, parameters);
    return true;
}
} // namespace tolvar
