// Restores arbitrary host state blobs. The first byte picks the form: raw blob bytes, or XML text
// wrapped the way copyXmlToBinary wraps it (so the fuzzer reaches the slot texts and records).
#include "FuzzSeeds.h"
#include "StateOnlyProcessor.h"

#include "state/BlockText.h"
#include "state/Snapshot.h"

using namespace tolvar;

namespace
{
// One processor serves all inputs, so each restore starts from the state the previous input left
// behind.
fuzzing::StateOnlyProcessor& processor()
{
    static fuzzing::StateOnlyProcessor p;
    return p;
}

// Builds the block copyXmlToBinary would make for this text. It holds a marker int, then the byte
// count including a terminating zero, then the text, then that zero. For example, 5 text bytes
// give a 4 + 4 + 5 + 1 = 14-byte block.
juce::MemoryBlock wrapXmlText (const uint8_t* data, size_t size)
{
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356);
    out.writeInt ((int) size + 1);
    out.write (data, size);
    out.writeByte (0);
    return out.getMemoryBlock();
}

void writeSeeds()
{
    // Runs prepareToPlay, which fills the inactive slot on its first call, and captures a baseline
    // in slot 0 before saving, so the raw seed carries slot contents.
    auto& p = processor();
    p.prepareToPlay (48000.0, 512);
    p.slots.captureBaseline (0);
    juce::MemoryBlock blob;
    p.getStateInformation (blob);
    juce::MemoryBlock raw ("\x01", 1);
    raw.append (blob.getData(), blob.getSize());
    fuzzing::writeSeed ("blob_raw", raw);

    // The text seed is the same state written as single-line XML. Its 0x02 prefix is even, so
    // LLVMFuzzerTestOneInput routes it through wrapXmlText.
    auto xml = juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize());
    fuzzing::writeSeed ("blob_text", "\x02" + xml->toString (juce::XmlElement::TextFormat().singleLine()));

    // Writes nan, -inf and 1e39 into the first three parameter records. It then packs them as a
    // slot block and embeds the block's text form as STATE_B.
    auto snapshot = takeSnapshot (p.parameters);
    snapshot.getChild (0).setProperty (tags::value, "nan", nullptr);
    snapshot.getChild (1).setProperty (tags::value, "-inf", nullptr);
    snapshot.getChild (2).setProperty (tags::value, "1e39", nullptr);
    juce::MemoryBlock slot;
    juce::AudioProcessor::copyXmlToBinary (*snapshot.createXml(), slot);
    fuzzing::writeSeed ("blob_nan_slot", "\x02<TolvarState isStateA=\"0\"><STATE_B>" + blockToText (slot) + "</STATE_B></TolvarState>");
    // These slot texts have leading numbers far larger than the bytes that follow them.
    fuzzing::writeSeed ("blob_huge_count", juce::String ("\x02<TolvarState><STATE_A>999999999.abc</STATE_A><STATE_B>2000000000.</STATE_B></TolvarState>"));
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    writeSeeds();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;

    auto& p = processor();
    // An odd first byte passes the rest on as a raw blob. An even one treats the rest as XML text
    // and wraps it first.
    const auto blob = (data[0] & 1) != 0 ? juce::MemoryBlock (data + 1, size - 1) : wrapXmlText (data + 1, size - 1);
    p.setStateInformation (blob.getData(), (int) blob.getSize());
    fuzzing::requireFiniteParameters (p);

    // Whatever was restored saves and restores again without harm.
    juce::MemoryBlock saved;
    p.getStateInformation (saved);
    // Feeding the processor's own output back in checks the save and restore pair as well as the
    // arbitrary input.
    p.setStateInformation (saved.getData(), (int) saved.getSize());
    fuzzing::requireFiniteParameters (p);
    return 0;
}
