#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>

// When TOLVAR_FUZZ_SEED_DIR names a folder, the fuzzers write their seed inputs there at start-up.
namespace tolvar::fuzzing
{
inline void writeSeed (const juce::String& name, const juce::MemoryBlock& data)
{
    if (const char* dir = std::getenv ("TOLVAR_FUZZ_SEED_DIR"))
    {
        const juce::File folder (juce::String::fromUTF8 (dir));
        folder.createDirectory();
        folder.getChildFile (name).replaceWithData (data.getData(), data.getSize());
    }
}

inline void writeSeed (const juce::String& name, const juce::String& text)
{
    writeSeed (name, juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()));
}
} // namespace tolvar::fuzzing
