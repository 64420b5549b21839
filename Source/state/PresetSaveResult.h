#pragma once

#include <juce_core/juce_core.h>

// The outcome of saving a preset: a code for the caller to act on and a message for logs. The
// user sees the titled message of the code instead (failureTitle, failureMessage).
namespace tolvar
{
enum class PresetSaveCode
{
    Ok = 0,
    InvalidName = 1,
    FolderError = 2,
    NoWriteAccess = 3,
    TemporaryFileError = 4,
    WriteError = 5,
    CommitError = 6,
    SerialiseError = 7
};

struct PresetSaveResult
{
    PresetSaveCode code = PresetSaveCode::Ok;
    juce::String message; // empty for success

    bool ok() const noexcept { return code == PresetSaveCode::Ok; }

    static PresetSaveResult success() { return {}; }
    static PresetSaveResult failure (PresetSaveCode c, const juce::String& m) { return { c, m }; }
};

// What the user is shown for a failed save: a title and a message, per code. Codes without a
// message of their own (and values outside the enum) read "Save Failed" with an empty message.
juce::String failureTitle (PresetSaveCode code);
juce::String failureMessage (PresetSaveCode code);
} // namespace tolvar
