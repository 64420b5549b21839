#pragma once

#include "dsp/ChainInputs.h"
#include "state/SlotStore.h"

#include <optional>

// The host state blob: root TolvarState with the saved settings and the bypass as attributes, both
// slots (STATE_A, STATE_B) and their records (UI), in AudioProcessor::copyXmlToBinary's wrapper.
// HQ, MATCH and V3 are attributes only when on (hq="1", match="1", v3Enabled="1"), and each grit
// tuning value only when it differs from its default, so states without them are exactly the
// states of before and load with the defaults.
namespace tolvar
{
struct SessionState
{
    SessionSlots slots;
    bool uiShortcutsEnabled = true;
    bool bassResoPostDrive = true;
    bool bypassOn = false;
    bool hq = false;
    bool v3Enabled = false;
    GritTuning grit;
    bool match = false;
};

// What a blob held. A slot block or the records are absent when the blob has no such child; a
// slot block is also absent when its text cannot be decoded.
struct RestoredState
{
    bool isStateA = true;
    bool uiShortcutsEnabled = true;
    bool bassResoPostDrive = true;
    std::optional<bool> bypassOn; // absent in blobs written before bypass was saved
    bool hq = false;              // off when absent, as in every state saved with HQ off
    bool v3Enabled = false;       // off when absent
    GritTuning grit;              // each value its default when absent or unreadable
    bool match = false;           // off when absent
    std::array<std::optional<juce::MemoryBlock>, 2> blocks;
    std::optional<std::array<SlotInfo, 2>> records;
};

juce::MemoryBlock writeStateBlob (const SessionState& state);

// Nothing when the data does not decode or its root is not TolvarState.
std::optional<RestoredState> readStateBlob (const void* data, size_t sizeInBytes);

// An attribute's integer value as JUCE reads it: optional whitespace and minus, then the digits
// up to the first other character; none reads as 0. Never overflows.
bool readFlag (const juce::XmlElement& element, const char* name, bool valueIfMissing);
} // namespace tolvar
