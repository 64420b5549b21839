/*
 * Brings the shipped factory presets under a root folder in line with the embedded data. Each
 * listed path is normalised and checked, then rewritten only when its bytes differ, and the write
 * is verified by reading back. A marker file in the root lists the paths shipped last time; paths
 * on it that are not in the current list are deleted, and the marker is rewritten with the current
 * list. Both of those steps run only after every preset succeeded, so a partial failure keeps the
 * old marker and the next run retries the deletions.
 */
#include "state/AtomicFile.h"
#include "state/FactoryPresets.h"
#include "state/PresetKeys.h"
#include "state/SafeFileRead.h"

namespace tolvar
{
namespace
{
bool holdsExactly (const juce::File& target, const juce::MemoryBlock& data)
{
    // Comparing sizes first avoids reading a file that cannot match.
    if (! isReadableRegularFile (target) || target.getSize() != (juce::int64) data.getSize())
        return false;
    const auto bytes = readRegularFile (target);
    return bytes.has_value() && *bytes == data;
}

juce::StringArray readMarkerLines (const juce::File& marker)
{
    const auto bytes = readRegularFile (marker);
    if (! bytes.has_value())
        return {};
    // A missing or unreadable marker yields no lines, so nothing is deleted on a first run.
    return juce::StringArray::fromLines (bytes->toString());
}

juce::String markerText (juce::StringArray paths)
{
    struct NaturalIgnoringCase
    {
        static int compareElements (const juce::String& a, const juce::String& b) { return a.compareNatural (b, false); }
    } order;
    // Sorting makes the marker text depend only on the set of paths, not on the shipped list's
    // order; natural order puts "a2" before "a10".
    paths.strings.sort (order, true);

    juce::String text;
    for (const auto& p : paths)
        text << p << "\n";
    return text;
}

// Writes one shipped preset when its file differs from the embedded bytes.
bool bringUpToDate (const juce::File& target, const juce::MemoryBlock& data)
{
    if (holdsExactly (target, data))
        return true;
    // Reading back confirms the bytes landed; a write that reports success but leaves other
    // content counts as a failure.
    return writeFileAtomically (target, data) && holdsExactly (target, data);
}

int deleteStalePresets (const juce::File& root, const juce::StringArray& previous,
                        const juce::StringArray& current, int& failures)
{
    int deleted = 0;
    for (const auto& line : previous)
    {
        const auto rel = normaliseRelativePath (line);
        // Marker lines come from disk and may hold anything, so they are normalised and filtered
        // again, and only candidates absent from the current list go.
        if (! isStaleCandidatePath (rel) || current.contains (rel))
            continue;

        const auto stale = root.getChildFile (rel);
        // The isAChildOf test keeps a path from reaching outside root, and files that are already
        // gone are skipped without counting as failures.
        if (! stale.isAChildOf (root) || ! stale.existsAsFile())
            continue;

        if (stale.deleteFile())
            ++deleted;
        else
            ++failures;
    }
    return deleted;
}
} // namespace

SyncOutcome syncShippedPresets (const juce::File& root, const std::vector<ShippedPreset>& shipped,
                                const EmbeddedLookup& lookup)
{
    SyncOutcome outcome;
    // When the root cannot be created or written, the outcome shows zero failures and
    // markerWritten false.
    if (! root.isDirectory() && ! root.createDirectory().wasOk())
        return outcome;
    if (! canWrite (root))
        return outcome;

    const auto marker = root.getChildFile (shippedMarkerName);
    const auto previous = readMarkerLines (marker);
    juce::StringArray current;

    for (const auto& preset : shipped)
    {
        const auto rel = normaliseRelativePath (preset.relativePath);
        if (! isShippablePath (rel))
        {
            ++outcome.failures;
            continue;
        }
        // The path is added before the data lookup, so the current list covers every valid shipped
        // path.
        current.addIfNotAlreadyThere (rel);

        const auto data = lookup (preset.fileName);
        if (data.isEmpty())
        {
            ++outcome.missingResources;
            continue;
        }

        const auto target = root.getChildFile (rel);
        if (! target.isAChildOf (root) || ! bringUpToDate (target, data))
            ++outcome.failures;
    }

    if (outcome.missingResources > 0 || outcome.failures > 0)
        return outcome;

    outcome.deleted = deleteStalePresets (root, previous, current, outcome.failures);
    if (outcome.failures > 0)
        return outcome;

    const auto text = markerText (current);
    // markerWritten reports only whether this final write succeeded.
    outcome.markerWritten = writeFileAtomically (marker, text.toRawUTF8(), text.getNumBytesAsUTF8());
    return outcome;
}
} // namespace tolvar
