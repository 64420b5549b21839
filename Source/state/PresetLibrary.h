#pragma once

#include "state/PresetFile.h"
#include "state/PresetSaveResult.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The presets on disk: a root folder per user with "Factory" (the shipped presets, kept in step
// with the texts embedded in the plug-in) and "User" (the user's own presets). Turns preset keys
// into files, lists the keys, loads presets into the live settings and saves them.
namespace tolvar
{
class PresetLibrary
{
public:
    // Set this environment variable to a folder to keep the presets there instead of in the
    // user's application-data folder (used by tests and the renderer).
    static constexpr const char* rootOverrideVariable = "TOLVAR_PRESETS_ROOT";

    // Builds the folders, installs the factory presets once per process and synchronises them.
    // An empty root means the default: the override variable, else the user's folder.
    PresetLibrary (juce::AudioProcessorValueTreeState& parameters, const juce::String& productName,
                   const juce::File& root = {});

    // <application data>/Orvane/<product>/Presets, unless the override variable names a folder.
    static juce::File defaultPresetsRoot (const juce::String& productName);

    const juce::File& presetsRoot() const noexcept { return root; }

    // Lenient lookup for loading: a key without a folder is looked for in "User" first, then in
    // the root. Empty when the key is empty or would lead outside the root.
    juce::File resolveKey (const juce::String& key) const;

    // Strict lookup for saving and deleting: only "Factory/..." and "User/..." keys, inside the
    // root. Does not test whether the file exists.
    juce::File keyToFile (const juce::String& key) const;

    juce::StringArray scanPresetKeys() const;

    // Applies a preset file to the live settings. Anything but a regular file of a sane size is
    // ignored. Returns whether the settings were updated from the file.
    bool loadPresetFile (const juce::File& file, BypassOnLoad bypass = BypassOnLoad::apply);

    // root/"User"/<safe name>.orv, or an empty file when the name is not valid.
    juce::File userPresetFile (const juce::String& typedName) const;

    // Saves the live settings atomically to the file.
    PresetSaveResult savePresetTo (const juce::File& file);

    struct UserSave
    {
        PresetSaveResult result;
        juce::String key;      // set only on success
        juce::String fullPath; // set only on success
    };
    UserSave saveUserPreset (const juce::String& typedName);

    // Deletes the file of a "User/..." key; false for any other key or when nothing was deleted.
    bool deleteUserPreset (const juce::String& key);

private:
    juce::File insideRoot (const juce::File& file) const;

    juce::AudioProcessorValueTreeState& parameters;
    juce::File root;
};
} // namespace tolvar
