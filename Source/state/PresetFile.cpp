/*
 * Loads and saves preset files. A read checks the file's size and reads at most
 * maxPresetFileBytes. The bytes are decoded to text and passed through safexml before a ValueTree
 * is built from them. presetToSnapshot then accepts or converts the root, and applyPresetFile ties
 * these steps to the live parameters. Writing turns the snapshot into XML text and writes it to
 * the stream in one call.
 */
#include "state/PresetFile.h"

#include "state/SafeXml.h"

namespace tolvar
{
juce::ValueTree parsePresetText (const juce::String& text)
{
    if (auto xml = safexml::parse (text))
        return juce::ValueTree::fromXml (*xml);
    return {};
}

juce::ValueTree readPresetFile (const juce::File& file)
{
    // The size is checked on the path first, so an oversized file is refused before it is opened.
    if (! file.existsAsFile() || file.getSize() > maxPresetFileBytes)
        return {};

    juce::FileInputStream in (file);
    if (! in.openedOk())
        return {};

    // Read at most the limit even if the file grew after the size check.
    juce::MemoryBlock bytes;
    in.readIntoMemoryBlock (bytes, maxPresetFileBytes);
    // createStringFromData honours a byte-order mark (UTF-8 or UTF-16), as an XML reader should.
    return parsePresetText (juce::String::createStringFromData (bytes.getData(), (int) bytes.getSize()));
}

juce::ValueTree presetToSnapshot (const juce::ValueTree& loaded, bool insidePresetsRoot)
{
    if (! loaded.isValid())
        return {};

    juce::ValueTree snapshot;

    // A TolvarParams root is already a snapshot and is used as it stands.
    if (loaded.hasType (tags::params))
    {
        snapshot = loaded;
    }
    else
    {
        if (! insidePresetsRoot)
            return {};

        // For example, a TolvarPreset root inside the presets root becomes a TolvarParams tree
        // with the same attributes and children.
        snapshot = juce::ValueTree (tags::params);
        snapshot.copyPropertiesAndChildrenFrom (loaded, nullptr);
    }

    snapshot.removeProperty (tags::isStateA, nullptr);
    return snapshot;
}

void applyPresetSnapshot (const juce::ValueTree& snapshot, juce::AudioProcessorValueTreeState& parameters)
{
    if (! applyParamValues (snapshot, parameters))
        replaceLiveState (snapshot, parameters);
}

bool applyPresetFile (const juce::File& file, const juce::File& presetsRoot,
                      juce::AudioProcessorValueTreeState& parameters, BypassOnLoad bypass)
{
    if (file == juce::File() || ! file.existsAsFile())
        return false;

    // An empty presetsRoot makes inside false, so only files with a TolvarParams root are accepted
    // then.
    const auto inside = presetsRoot != juce::File() && file.isAChildOf (presetsRoot);
    auto snapshot = presetToSnapshot (readPresetFile (file), inside);

    if (! snapshot.isValid())
        return false;

    if (bypass == BypassOnLoad::keep)
        stripSlotFields (snapshot);

    applyPresetSnapshot (snapshot, parameters);
    return true;
}

bool writePresetFile (const juce::ValueTree& snapshot, juce::OutputStream& out)
{
    auto xml = snapshot.createXml();
    if (xml == nullptr)
        return false;

    // XmlElement::writeTo reports nothing; write the text in one call whose result we can see.
    juce::MemoryOutputStream text;
    xml->writeTo (text, juce::XmlElement::TextFormat());

    if (! out.write (text.getData(), text.getDataSize()))
        return false;

    // Flushing before the status check lets a write error still held in a buffer show up in the
    // status.
    out.flush();

    // Only a FileOutputStream has a status to ask here; any other stream counts as written once
    // write succeeded.
    if (auto* fileOut = dynamic_cast<juce::FileOutputStream*> (&out))
        return fileOut->getStatus().wasOk();

    return true;
}
} // namespace tolvar
