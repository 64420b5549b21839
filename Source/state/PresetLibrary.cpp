/*
 * Connects preset keys to files below one root and to the live parameters. Every key is cleaned by
 * cleanPresetKey, mapped below the root, and kept only when insideRoot confirms the file lies
 * under it. Loads go through the regular-file check and applyPresetFile. Saves take a snapshot of
 * the live parameters and write it atomically, and deletion is limited to the User folder.
 */
#include "state/PresetLibrary.h"

#include "state/FactoryPresets.h"
#include "state/PresetFile.h"
#include "state/PresetKeys.h"
#include "state/PresetNames.h"
#include "state/PresetSave.h"
#include "state/PresetScan.h"
#include "state/SafeFileRead.h"

namespace tolvar
{
PresetLibrary::PresetLibrary (juce::AudioProcessorValueTreeState& params, const juce::String& productName,
                              const juce::File& rootFolder)
    : parameters (params), root (rootFolder == juce::File() ? defaultPresetsRoot (productName) : rootFolder)
{
    // Without a usable folder there is nothing to install, list or save; loads simply find nothing.
    if (root == juce::File())
        return;

    // The folders exist before the factory presets are installed and synchronised into them.
    root.createDirectory();
    root.getChildFile ("Factory").createDirectory();
    root.getChildFile ("User").createDirectory();

    // The install callback writes the current live settings to the file it is given and reports
    // whether that save succeeded.
    installFactoryPresets (root, factoryInstallFlag(), embeddedFiles(),
                           [this] (const juce::File& file) { return savePresetTo (file).ok(); });
    syncShippedPresets (root, shippedPresets());
}

juce::File PresetLibrary::defaultPresetsRoot (const juce::String& productName)
{
    const auto overridden = juce::SystemStats::getEnvironmentVariable (rootOverrideVariable, {});
    // Only an absolute path overrides; an empty or relative value falls back to the
    // application-data folder.
    if (juce::File::isAbsolutePath (overridden))
        return juce::File (overridden);

    const auto appData = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
    // With no application-data folder the root is empty, and the constructor then creates nothing.
    if (appData == juce::File())
        return {};
    return appData.getChildFile ("Orvane").getChildFile (productName).getChildFile ("Presets");
}

juce::File PresetLibrary::insideRoot (const juce::File& file) const
{
    // This is a second guard behind cleanPresetKey: any file not strictly below the root becomes
    // an empty file.
    return file.isAChildOf (root) ? file : juce::File();
}

juce::File PresetLibrary::resolveKey (const juce::String& key) const
{
    const auto clean = cleanPresetKey (key);
    if (clean.isEmpty() || root == juce::File())
        return {};

    // "My Bass" is tried as root/User/My Bass.orv first and, when that file is missing, as root/My
    // Bass.orv. "Factory/Default" maps straight to root/Factory/Default.orv.
    if (! clean.containsChar ('/'))
    {
        const auto user = insideRoot (root.getChildFile ("User").getChildFile (clean + ".orv"));
        if (user.existsAsFile())
            return user;
    }
    return insideRoot (root.getChildFile (clean + ".orv"));
}

juce::File PresetLibrary::keyToFile (const juce::String& key) const
{
    const auto clean = cleanPresetKey (key);
    if (root == juce::File() || ! (clean.startsWithIgnoreCase ("Factory/") || clean.startsWithIgnoreCase ("User/")))
        return {};
    return insideRoot (root.getChildFile (clean + ".orv"));
}

juce::StringArray PresetLibrary::scanPresetKeys() const
{
    return tolvar::scanPresetKeys (root);
}

bool PresetLibrary::loadPresetFile (const juce::File& file, BypassOnLoad bypass)
{
    if (! isReadableRegularFile (file))
        return false;
    return applyPresetFile (file, root, parameters, bypass);
}

juce::File PresetLibrary::userPresetFile (const juce::String& typedName) const
{
    const auto safe = sanitisePresetName (typedName);
    if (safe.isEmpty() || root == juce::File())
        return {};
    return root.getChildFile ("User").getChildFile (safe + ".orv");
}

PresetSaveResult PresetLibrary::savePresetTo (const juce::File& file)
{
    auto snapshot = takeSnapshot (parameters);
    // The isStateA property is not written into preset files.
    snapshot.removeProperty ("isStateA", nullptr);
    return writePresetAtomically (snapshot, file);
}

PresetLibrary::UserSave PresetLibrary::saveUserPreset (const juce::String& typedName)
{
    UserSave save;
    const auto safe = sanitisePresetName (typedName);
    if (safe.isEmpty())
    {
        save.result = PresetSaveResult::failure (PresetSaveCode::InvalidName, "Preset name cannot be empty.");
        return save;
    }

    const auto key = "User/" + safe;
    const auto file = keyToFile (key);
    if (file == juce::File())
    {
        save.result = PresetSaveResult::failure (PresetSaveCode::InvalidName, "Invalid user preset path.");
        return save;
    }

    save.result = savePresetTo (file);
    if (! save.result.ok())
        return save;

    // A save reported as successful is still checked on disk: the file must exist and be non-empty
    // before the key and path are handed back.
    if (! file.existsAsFile() || file.getSize() <= 0)
    {
        save.result = PresetSaveResult::failure (PresetSaveCode::CommitError, "Preset file missing after save.");
        return save;
    }

    save.key = key;
    save.fullPath = file.getFullPathName();
    return save;
}

bool PresetLibrary::deleteUserPreset (const juce::String& key)
{
    if (! key.startsWithIgnoreCase ("User/"))
        return false;

    const auto file = keyToFile (key);
    // keyToFile also accepts Factory keys, so the file must in addition lie below the User folder.
    if (file == juce::File() || ! file.isAChildOf (root.getChildFile ("User")) || ! file.existsAsFile())
        return false;
    return file.deleteFile();
}
} // namespace tolvar
