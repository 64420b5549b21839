#pragma once

#include <juce_core/juce_core.h>

// Preset keys name a preset by its path below the presets root, with "/" separators and without
// the ".orv" extension ("Factory/Default", "User/My Bass"). These helpers are pure string rules.
namespace tolvar
{
struct SplitKey
{
    juce::String folder; // text before the first "/"
    juce::String name;   // text after the last "/"
};

// True for a key in any sub-folder other than "User" (any letter case). Keys without a folder
// are not factory keys.
bool isFactoryKey (const juce::String& key);

// Folder and name of a key; nothing when the key has no "/" inside it or either part is empty.
std::optional<SplitKey> splitPresetKey (const juce::String& key);

// Trimmed, "/" separated, no leading "/" and no doubled "/".
juce::String normaliseRelativePath (const juce::String& path);

// A relative path the factory synchronisation may write: non-empty, inside a sub-folder, not
// ending in "/", without ".." or ":", and never below "User/".
bool isShippablePath (const juce::String& normalisedPath);

// A marker line the synchronisation may delete as stale: exactly "Factory/<name>.orv", where the
// name is neither "." nor ".." and contains no separator. Anything else is left alone, so a
// damaged or edited marker can never remove a user's preset.
bool isStaleCandidatePath (const juce::String& normalisedPath);

// The key with the extension and leading separators removed, backslashes turned into "/";
// empty when the key is empty or could step out of the presets root ("..", ":").
juce::String cleanPresetKey (const juce::String& key);
} // namespace tolvar
