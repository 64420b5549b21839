#pragma once

#include <juce_core/juce_core.h>

// Reading files that anyone may have placed below the presets root. Opening a FIFO blocks, a
// device never ends, and a huge file would be read into memory whole, so only regular files
// (after following links) of a sane size are read at all.
namespace tolvar
{
// Far above any preset or marker this system writes (about a kilobyte each).
inline constexpr juce::int64 saneFileSizeLimit = 1 << 20;

// True for a regular file, or a link to one, of at most maxBytes bytes.
bool isReadableRegularFile (const juce::File& file, juce::int64 maxBytes = saneFileSizeLimit);

// The whole file, or nothing when it is not a readable regular file of a sane size.
std::optional<juce::MemoryBlock> readRegularFile (const juce::File& file,
                                                  juce::int64 maxBytes = saneFileSizeLimit);
} // namespace tolvar
