/*
 * Carries out the steps besides rendering that the command line asks of a TolvarAudioProcessor:
 * loading a preset by key, listing keys, restoring and writing host state blobs, and applying a
 * preset file. Path arguments are resolved against the current working directory. When a preset
 * comes from the library, becomeSlotPreset gives the active slot its key and captures a new
 * baseline. Every failure throws RenderError naming the path or key; an unknown or unreadable
 * preset key uses exitCode::usage.
 */
#include "SessionActions.h"

#include "BuiltInPresets.h"
#include "Console.h"
#include "RenderError.h"
#include "TemporaryOutput.h"
#include "state/PresetFile.h"
#include "state/StateBlob.h"

#include <iostream>

namespace tolvar::render
{
namespace
{
juce::File fileFromArgument (const std::string& path)
{
    // Relative arguments resolve against the working directory; getChildFile takes an absolute
    // path as it is.
    return juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (path.c_str()));
}

// Slot 0 is state A, slot 1 state B.
int activeSlot (const TolvarAudioProcessor& processor) { return processor.isStateA() ? 0 : 1; }

// The key of a preset file inside the library: its path below the root, without ".orv".
juce::String keyOf (const juce::File& file, const juce::File& root)
{
    // Backslashes become slashes so keys read the same on every platform, and the extension is
    // matched case-insensitively: root/Bass/Warm.orv gives "Bass/Warm".
    return file.getRelativePathFrom (root).replaceCharacter ('\\', '/').upToLastOccurrenceOf (".orv", false, true);
}

void becomeSlotPreset (TolvarAudioProcessor& processor, const juce::String& key)
{
    const auto slot = activeSlot (processor);
    processor.setPresetKey (slot, key);
    // The baseline is captured from the settings just loaded, so later edits are measured against
    // this preset.
    processor.captureBaseline (slot);
}
} // namespace

void loadPresetKey (TolvarAudioProcessor& processor, const std::string& key)
{
    auto& library = processor.library;
    const auto file = library.resolveKey (juce::String::fromUTF8 (key.c_str()));
    // A key the library resolves to an existing file is loaded from disk; the built-in copies are
    // tried only when no such file exists.
    if (file.existsAsFile())
    {
        if (! library.loadPresetFile (file))
            throw RenderError { "preset '" + key + "' could not be read: " + file.getFullPathName().toStdString() + " is not a preset",
                                exitCode::usage };
        // The slot's key comes from the file's place below the root, not from the argument as
        // typed.
        becomeSlotPreset (processor, keyOf (file, library.presetsRoot()));
        return;
    }

    // With no file for the key, it may still name a built-in factory preset.
    if (applyBuiltInFactoryPreset (juce::String::fromUTF8 (key.c_str()), processor))
    {
        becomeSlotPreset (processor, juce::String::fromUTF8 (key.c_str()));
        return;
    }
    // The message names the folder that was searched, or the built-in set when the presets folder
    // cannot be used.
    const auto where = presetsFolderIsUsable (processor) ? " below " + library.presetsRoot().getFullPathName().toStdString()
                                                         : " among the built-in factory presets";
    throw RenderError { "no preset with key '" + key + "'" + where + " (--list-presets lists them)", exitCode::usage };
}

void printPresetKeys (const TolvarAudioProcessor& processor)
{
    auto keys = processor.library.scanPresetKeys();
    // When the folder is unusable, the scanned keys are replaced by the built-in factory keys
    // after a warning on standard error.
    if (! presetsFolderIsUsable (processor))
    {
        Console::standardError().warn (builtInPresetsWarning (processor));
        keys = builtInFactoryKeys();
    }

    struct Natural
    {
        static int compareElements (const juce::String& a, const juce::String& b) { return a.compareNatural (b, false); }
    } order;
    // compareNatural with false is case-insensitive and orders digits by value, so "Pad 2" comes
    // before "Pad 10".
    keys.strings.sort (order, true);
    for (const auto& key : keys)
        std::cout << key << "\n";
}

void restoreStateFile (TolvarAudioProcessor& processor, const std::string& path)
{
    const auto file = fileFromArgument (path);
    // A missing path and a directory are told apart in the message before any read is tried.
    if (! file.existsAsFile())
        throw RenderError { "cannot read state file " + path + ": " + (file.isDirectory() ? "it is a directory" : "not found") };

    juce::MemoryBlock blob;
    if (! file.loadFileAsData (blob))
        throw RenderError { "cannot read state file " + path };
    // The blob is checked with readStateBlob before setStateInformation sees it, so a file it
    // rejects never reaches the processor.
    if (! readStateBlob (blob.getData(), blob.getSize()))
        throw RenderError { "state file " + path + " holds no plug-in state this version can use" };
    processor.setStateInformation (blob.getData(), (int) blob.getSize());
}

void applyPresetPath (TolvarAudioProcessor& processor, const std::string& path)
{
    const auto file = fileFromArgument (path);
    if (! file.existsAsFile())
        throw RenderError { "cannot read preset file " + path + ": " + (file.isDirectory() ? "it is a directory" : "not found") };

    const auto& root = processor.library.presetsRoot();
    if (! applyPresetFile (file, root, processor.parameters))
        throw RenderError { "preset file " + path + " is not a preset: it holds no TolvarParams settings" };
    // Only a file inside a non-empty presets root takes a key; a file from elsewhere changes the
    // live settings and leaves the slot's key and baseline as they were.
    if (root != juce::File() && file.isAChildOf (root))
        becomeSlotPreset (processor, keyOf (file, root));
}

void writeStateFile (TolvarAudioProcessor& processor, const std::string& path)
{
    juce::MemoryBlock blob;
    processor.getStateInformation (blob);
    writeWholeFile (fileFromArgument (path), blob);
}
} // namespace tolvar::render
