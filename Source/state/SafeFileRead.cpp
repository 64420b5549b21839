#include "state/SafeFileRead.h"

#include <filesystem>

namespace tolvar
{
bool isReadableRegularFile (const juce::File& file, juce::int64 maxBytes)
{
    if (file == juce::File())
        return false;

    std::error_code error;
    const std::filesystem::path path (file.getFullPathName().toStdString());
    if (! std::filesystem::is_regular_file (path, error) || error)
        return false;

    const auto size = std::filesystem::file_size (path, error);
    return ! error && size <= (std::uintmax_t) maxBytes;
}

std::optional<juce::MemoryBlock> readRegularFile (const juce::File& file, juce::int64 maxBytes)
{
    if (! isReadableRegularFile (file, maxBytes))
        return std::nullopt;

    juce::FileInputStream in (file);
    if (in.failedToOpen())
        return std::nullopt;

    // Read from the open file until its end rather than trusting a size taken from the path:
    // the file may be replaced or grow meanwhile, and a path-based size would cut it short.
    juce::MemoryOutputStream bytes;
    char chunk[8192];
    for (;;)
    {
        const int got = in.read (chunk, (int) sizeof (chunk));
        if (got <= 0)
            break;
        bytes.write (chunk, (size_t) got);
        if ((juce::int64) bytes.getDataSize() > maxBytes)
            return std::nullopt;
    }
    return bytes.getMemoryBlock();
}
} // namespace tolvar
