#pragma once

#include <juce_core/juce_core.h>

#include <unistd.h>

namespace tolvar::testing
{
// A not yet existing folder under the temporary directory. CTest runs test cases as parallel
// processes, so the name carries the process id: two processes never pick the same folder.
inline juce::File uniqueTempFolder (const juce::String& prefix)
{
    return juce::File::getSpecialLocation (juce::File::tempDirectory)
        .getNonexistentChildFile (prefix + "-" + juce::String ((int) getpid()) + "-", "", false);
}

// A fresh folder for one test, deleted with the object.
class ScratchFolder
{
public:
    explicit ScratchFolder (const juce::String& prefix) : folder (uniqueTempFolder (prefix)) { folder.createDirectory(); }
    ~ScratchFolder() { folder.deleteRecursively(); }

    const juce::File& get() const { return folder; }

private:
    juce::File folder;
    JUCE_DECLARE_NON_COPYABLE (ScratchFolder)
};
} // namespace tolvar::testing
