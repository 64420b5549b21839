#pragma once

#include <juce_core/juce_core.h>

// The factory presets that this version ships, embedded in the plug-in as binary resources.
namespace tolvar
{
struct ShippedPreset
{
    const char* fileName;     // name of the embedded file, e.g. "Kick Drum Huge.orv"
    juce::String relativePath; // where it is installed below the presets root
};

// The 27 presets this version ships, each installed as "Factory/" + its file name.
const std::vector<ShippedPreset>& shippedPresets();

// The bytes of an embedded file, found by its file name: first used directly as a resource
// name, then through the table of original file names (matched ignoring letter case).
// Empty when no such resource exists.
juce::MemoryBlock embeddedFileData (const juce::String& fileName);

// Every embedded resource as (original file name, bytes), in the resource table's order.
struct EmbeddedFile
{
    juce::String fileName;
    const char* data = nullptr;
    int size = 0;
};
std::vector<EmbeddedFile> embeddedFiles();
} // namespace tolvar
