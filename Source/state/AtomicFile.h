#pragma once

#include <juce_core/juce_core.h>

// Replacing a file whole: the bytes go to a temporary file beside the target, which is renamed
// over the target only when it is completely written. A reader therefore sees either the old
// file or the new one, never a mixture, and a failure leaves the old file as it was.
namespace tolvar
{
// A temporary file beside the target, deleted when this goes out of scope unless it was moved
// over the target. Its name starts with "." and ends in ".tmp", so a leftover from a crash is
// never listed or loaded as a preset.
class AtomicReplacement
{
public:
    explicit AtomicReplacement (const juce::File& target);

    const juce::File& getTemporaryFile() const noexcept { return temporary.getFile(); }

    // Renames the temporary file over the target. Close every stream on it first.
    bool commit() const;

private:
    juce::TemporaryFile temporary;
};

// Whether the file (if it exists) or else its folder may be written. Unlike File::hasWriteAccess,
// which answers yes to root for everything, this also sees a read-only file system.
bool canWrite (const juce::File& fileOrFolder);

// Makes sure the target's parent folder exists and grants write access.
bool prepareParentFolder (const juce::File& target);

// Writes the bytes to the target atomically. False for no bytes, or when any step fails; true
// only when the target then exists with exactly the written size.
bool writeFileAtomically (const juce::File& target, const void* data, size_t numBytes);
bool writeFileAtomically (const juce::File& target, const juce::MemoryBlock& bytes);
} // namespace tolvar
