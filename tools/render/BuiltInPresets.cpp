/*
 * Falls back on the presets embedded in the plug-in when the library's folder lacks them: a check
 * for the folder's factory default, the warning text, the factory key list and loading one preset
 * by key.
 */
#include "BuiltInPresets.h"

#include "state/PresetFile.h"
#include "state/ShippedPresets.h"

namespace tolvar::render
{
bool presetsFolderIsUsable (const TolvarAudioProcessor& processor)
{
    return processor.library.resolveKey ("Factory/Default").existsAsFile();
}

std::string builtInPresetsWarning (const TolvarAudioProcessor& processor)
{
    const auto root = processor.library.presetsRoot();
    // A default-constructed juce::File as root means no folder is known at all.
    const auto where = root == juce::File() ? std::string ("no presets folder is known")
                                            : "the presets folder " + root.getFullPathName().toStdString() + " cannot be created or written";
    return where + "; the built-in factory presets stand in, and no user presets are available";
}

juce::StringArray builtInFactoryKeys()
{
    juce::StringArray keys;
    for (const auto& preset : shippedPresets())
        keys.add (preset.relativePath.dropLastCharacters (4));
    return keys;
}

bool applyBuiltInFactoryPreset (const juce::String& key, TolvarAudioProcessor& processor)
{
    for (const auto& preset : shippedPresets())
    {
        if (preset.relativePath.dropLastCharacters (4) != key)
            continue;
        const auto bytes = embeddedFileData (preset.fileName);
        const auto snapshot = presetToSnapshot (parsePresetText (bytes.toString()), true);
        // A preset that does not give a valid snapshot leaves the parameters untouched.
        if (! snapshot.isValid())
            return false;
        applyPresetSnapshot (snapshot, processor.parameters);
        return true;
    }
    return false;
}
} // namespace tolvar::render
