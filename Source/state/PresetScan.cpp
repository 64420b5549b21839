/*
 * Lists preset keys by walking the folder tree from the root with KeyScanner. Each folder is
 * entered only within the depth limit and only once per resolved real path. Files ending in ".orv"
 * become keys, collected in the order they are found.
 */
#include "state/PresetScan.h"

#include <filesystem>
#include <set>

namespace tolvar
{
namespace
{
// Far deeper than any sensible preset folder; stops pathological link chains.
constexpr int maxFolderDepth = 16;

class KeyScanner
{
public:
    explicit KeyScanner (const juce::File& rootFolder) : root (rootFolder) {}

    void scan (const juce::File& folder, int depth)
    {
        // A folder whose real path cannot be resolved is skipped, just like one already seen.
        if (depth > maxFolderDepth || ! markVisited (folder))
            return;

        // The iterator is not recursive; recursion happens here, so every sub-folder passes the
        // depth and visited checks.
        for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*",
                                                                juce::File::findFilesAndDirectories))
        {
            const auto file = entry.getFile();
            if (entry.isHidden() || file.getFileName().startsWithChar ('.'))
                continue;

            if (entry.isDirectory())
                scan (file, depth + 1);
            else if (file.getFileName().matchesWildcard ("*.orv", ! juce::File::areFileNamesCaseSensitive()))
                keys.add (keyFor (file));
        }
    }

    juce::StringArray keys;

private:
    // False when this real folder (after resolving links) was already scanned.
    bool markVisited (const juce::File& folder)
    {
        std::error_code error;
        const auto real = std::filesystem::canonical (folder.getFullPathName().toStdString(), error);
        return ! error && visited.insert (real.string()).second;
    }

    juce::String keyFor (const juce::File& file) const
    {
        const auto relative = file.getRelativePathFrom (root).replaceCharacter ('\\', '/');
        // "Factory/Bass.orv" below the root gives the key "Factory/Bass".
        return relative.contains (".orv") ? relative.upToLastOccurrenceOf (".orv", false, false) : relative;
    }

    juce::File root;
    std::set<std::string> visited;
};
} // namespace

juce::StringArray scanPresetKeys (const juce::File& root)
{
    if (! root.isDirectory())
        return {};

    KeyScanner scanner (root);
    scanner.scan (root, 0);
    return scanner.keys;
}
} // namespace tolvar
