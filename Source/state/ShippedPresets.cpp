/*
 * Lists the factory presets and reads the embedded resources. shippedPresets builds its list once
 * from a fixed table of file names, pairing each with its install path "Factory/<name>".
 * embeddedFileData finds one file's bytes by name. embeddedFiles walks the generated resource
 * table and reports every entry under its bare file name, pointing at the resource data in place.
 */
#include "state/ShippedPresets.h"

#include "BinaryData.h"

namespace tolvar
{
namespace
{
constexpr const char* shippedFileNames[] = {
    "808 Transition.orv", "Acoustic Guitar Less Transient-y.orv", "Default.orv",
    "Drum Overheads Analog Detail.orv", "Drum Rooms Big Low End.orv", "Kick Drum Huge.orv",
    "Kick Drum Metal Tone.orv", "Live Bass Crunchy.orv", "Live Bass In Yo Face.orv",
    "Live Bass Massive Lows.orv", "Live Bass Push N Roll.orv", "Loop Beat Excitement 1.orv",
    "Loop Beat Excitement 2.orv", "Mastering Crispy High End.orv", "Mastering Magic Settings.orv",
    "Mastering Rounded Low End.orv", "Mix Ear Wax Removal.orv", "Mix Happy Days.orv",
    "Piano Pushing Pianos.orv", "Snare Big Thump.orv", "Snare Saturated Crack.orv",
    "Synth Bass Crunchy Mids.orv", "Synth Bass Massive Low End.orv", "Toms Deeper Tone.orv",
    "Vox DAT Voice.orv", "Vox Pop Push.orv", "Vox Warmer N Brighter.orv",
};

// An unknown name, or a resource of size zero or less, gives an empty block; otherwise the bytes
// are copied into the new block.
juce::MemoryBlock resourceBytes (const char* resourceName)
{
    int size = 0;
    const char* data = BinaryData::getNamedResource (resourceName, size);
    if (data == nullptr || size <= 0)
        return {};
    return { data, (size_t) size };
}
} // namespace

const std::vector<ShippedPreset>& shippedPresets()
{
    // Built on the first call and kept afterwards; C++ initialises a function-local static once,
    // even when first calls race.
    static const std::vector<ShippedPreset> list = [] {
        std::vector<ShippedPreset> presets;
        for (auto* name : shippedFileNames)
            presets.push_back ({ name, "Factory/" + juce::String (name) });
        return presets;
    }();
    return list;
}

juce::MemoryBlock embeddedFileData (const juce::String& fileName)
{
    // The name is first tried as a resource identifier; when that yields nothing, the loop matches
    // it against the original file names ignoring case and reads the resource at the same index.
    if (auto direct = resourceBytes (fileName.toRawUTF8()); ! direct.isEmpty())
        return direct;

    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
        if (fileName.equalsIgnoreCase (BinaryData::originalFilenames[i]))
            return resourceBytes (BinaryData::namedResourceList[i]);
    return {};
}

std::vector<EmbeddedFile> embeddedFiles()
{
    std::vector<EmbeddedFile> files;
    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
    {
        EmbeddedFile f;
        // Backslashes become slashes first so the text after the last slash is the bare name
        // whatever separator was used, e.g. "presets\\Default.orv" gives "Default.orv"; a name
        // without a slash is kept whole.
        f.fileName = juce::String (BinaryData::originalFilenames[i]).replaceCharacter ('\\', '/')
                         .fromLastOccurrenceOf ("/", false, false);
        // data points at the resource in place rather than at a copy; size is filled in by the
        // lookup.
        f.data = BinaryData::getNamedResource (BinaryData::namedResourceList[i], f.size);
        files.push_back (f);
    }
    return files;
}
} // namespace tolvar
