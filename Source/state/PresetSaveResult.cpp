/*
 * Maps each save code to the title and message the user is shown; the message stored in
 * PresetSaveResult plays no part here.
 */
#include "state/PresetSaveResult.h"

namespace tolvar
{
juce::String failureTitle (PresetSaveCode code)
{
    switch (code)
    {
        case PresetSaveCode::InvalidName:        return "Invalid Name";
        case PresetSaveCode::FolderError:        return "Preset Folder Error";
        case PresetSaveCode::NoWriteAccess:      return "No Write Access";
        case PresetSaveCode::TemporaryFileError: return "Temporary File Error";
        case PresetSaveCode::WriteError:         return "Write Error";
        case PresetSaveCode::CommitError:        return "Commit Error";
        // Ok and SerialiseError have no title of their own and fall through to the default "Save
        // Failed".
        case PresetSaveCode::Ok:
        case PresetSaveCode::SerialiseError:
        default:                                 return "Save Failed";
    }
}

juce::String failureMessage (PresetSaveCode code)
{
    switch (code)
    {
        case PresetSaveCode::InvalidName:
            return "That preset name is not valid on macOS/Windows. Remove reserved characters or trailing dots/spaces.";
        case PresetSaveCode::FolderError:        return "The preset folder could not be created.";
        case PresetSaveCode::NoWriteAccess:      return "This preset location is not writable. Check folder permissions.";
        case PresetSaveCode::TemporaryFileError: return "A temporary preset file could not be created.";
        case PresetSaveCode::WriteError:         return "The preset data could not be written to disk.";
        case PresetSaveCode::CommitError:        return "The preset file could not replace the target file.";
        // SerialiseError has a message but shares the generic title; Ok, like any value outside
        // the enum, gives an empty message.
        case PresetSaveCode::SerialiseError:     return "The preset could not be saved.";
        case PresetSaveCode::Ok:
        default:                                 return {};
    }
}
} // namespace tolvar
