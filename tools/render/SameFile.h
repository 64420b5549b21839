#pragma once

#include <juce_core/juce_core.h>

#include <sys/stat.h>

namespace tolvar::render
{
// Whether two paths name the same file, also through links: existing files are compared by
// device and inode, others by their full paths.
inline bool isSameFile (const juce::File& a, const juce::File& b)
{
    struct stat sa {}, sb {};
    if (stat (a.getFullPathName().toRawUTF8(), &sa) == 0 && stat (b.getFullPathName().toRawUTF8(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    return a == b;
}
} // namespace tolvar::render
