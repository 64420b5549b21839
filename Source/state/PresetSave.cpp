/*
 * Saves a snapshot in three checked stages. The target folder and write access come first, then
 * the XML text goes into a temporary file from AtomicReplacement, then a commit puts that file in
 * the target's place. Each failing stage returns its own code.
 */
#include "state/PresetSave.h"

#include "state/AtomicFile.h"
#include "state/PresetFile.h"

namespace tolvar
{
PresetSaveResult checkPresetTarget (const juce::File& target)
{
    const auto parent = target.getParentDirectory();
    if (! parent.isDirectory() && ! parent.createDirectory().wasOk())
        return PresetSaveResult::failure (PresetSaveCode::FolderError, "Failed to create preset parent directory.");

    // An existing target is tested itself; a new one is tested through the folder that will hold
    // it.
    const bool writable = target.existsAsFile() ? canWrite (target) : canWrite (parent);
    if (! writable)
        return PresetSaveResult::failure (PresetSaveCode::NoWriteAccess, "Write access denied for preset target.");

    return PresetSaveResult::success();
}

PresetSaveResult writePresetAtomically (const juce::ValueTree& snapshot, const juce::File& target)
{
    if (auto check = checkPresetTarget (target); ! check.ok())
        return check;

    // Serialising is tried before any temporary file is opened.
    if (! snapshot.isValid() || snapshot.createXml() == nullptr)
        return PresetSaveResult::failure (PresetSaveCode::SerialiseError, "Could not serialise preset state.");

    AtomicReplacement replacement (target);
    {
        juce::FileOutputStream out (replacement.getTemporaryFile(), 32768);
        if (out.failedToOpen())
            return PresetSaveResult::failure (PresetSaveCode::TemporaryFileError, "Failed to open temporary preset file.");

        const bool written = writePresetFile (snapshot, out);
        out.flush();
        if (! written || out.getStatus().failed())
            return PresetSaveResult::failure (PresetSaveCode::WriteError, "Failed while writing temporary preset file.");
    }

    if (! replacement.commit())
        return PresetSaveResult::failure (PresetSaveCode::CommitError, "Failed to replace preset target with temporary file.");

    // The target is checked on disk after the commit: it must exist and be non-empty.
    if (! target.existsAsFile() || target.getSize() <= 0)
        return PresetSaveResult::failure (PresetSaveCode::CommitError, "Preset file missing after commit.");

    return PresetSaveResult::success();
}
} // namespace tolvar
