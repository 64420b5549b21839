#pragma once

#include "state/ShippedPresets.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>

// Keeping the factory presets on disk in step with the texts embedded in the plug-in.
namespace tolvar
{
inline constexpr const char* shippedMarkerName = ".Orvane-shipped-presets-v1.txt";

// The process-wide flag that lets the install pass run once per process.
std::atomic<bool>& factoryInstallFlag();

// First install of the embedded presets into root/"Factory": runs at most once per flag (every
// later call only reports whether "Factory/Default.orv" exists). Writes every embedded ".orv"
// that is missing, and always "Default.orv". Only when no Default could be written from the
// embedded data is saveDefault asked to write one from the live settings, so a Default always
// exists. Returns whether "Factory/Default.orv" exists afterwards.
bool installFactoryPresets (const juce::File& root, std::atomic<bool>& onceFlag,
                            const std::vector<EmbeddedFile>& files,
                            const std::function<bool (const juce::File&)>& saveDefault);

using EmbeddedLookup = std::function<juce::MemoryBlock (const juce::String& fileName)>;

struct SyncOutcome
{
    int missingResources = 0;
    int failures = 0;
    int deleted = 0;
    bool markerWritten = false;
};

// Makes every shipped preset byte-identical to its embedded text, deletes factory files that an
// earlier version shipped (as its marker lists) and this one does not, and rewrites the marker.
// Nothing is deleted and the marker is kept when anything went wrong.
SyncOutcome syncShippedPresets (const juce::File& root, const std::vector<ShippedPreset>& shipped,
                                const EmbeddedLookup& lookup = embeddedFileData);
} // namespace tolvar
