#pragma once

#include <juce_core/juce_core.h>

namespace tolvar::render
{
// An output file under construction: a new hidden file beside the target, renamed over the
// target when complete and removed otherwise, also when the run is interrupted. Its name is
// short (a little of the target's name, the process and a counter), so that a target whose name
// already has the file system's longest length still gets one.
class TemporaryOutput
{
public:
    // Creates the file; throws RenderError naming the target when that is impossible.
    explicit TemporaryOutput (const juce::File& target);
    ~TemporaryOutput();

    TemporaryOutput (const TemporaryOutput&) = delete;
    TemporaryOutput& operator= (const TemporaryOutput&) = delete;

    // Open for reading and writing until commit.
    int descriptor() const noexcept { return fd; }
    const juce::File& getFile() const noexcept { return temporary; }

    // Closes the file and renames it over the target. Throws RenderError.
    void commit();

private:
    juce::File target, temporary;
    int fd = -1;
    bool committed = false;
};

// Writes the bytes to the target through a TemporaryOutput. Throws RenderError.
void writeWholeFile (const juce::File& target, const juce::MemoryBlock& bytes);
} // namespace tolvar::render
