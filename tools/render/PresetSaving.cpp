/*
 * Checks and carries out the command line's user preset save. checkPresetSave tests in order that
 * the sanitiser accepts the name, that a user preset file can be resolved, that the target check
 * passes, and that no file already exists unless force is set. Each failure is thrown as a
 * RenderError with presetNotSaved. brokenRule only explains a name that has already been rejected,
 * testing the plainest cause first. savePreset then saves through the library and prints the new
 * key on standard output.
 */
#include "PresetSaving.h"

#include "RenderError.h"
#include "state/PresetNames.h"
#include "state/PresetSave.h"

#include <iostream>

namespace tolvar::render
{
namespace
{
const juce::String forbiddenCharacters ("\"*/:<>?\\|");

// Whether anything of the name would survive the sanitiser's removal of characters that file
// names cannot hold, white space and dots.
bool hasUsableCharacter (const juce::String& name)
{
    for (auto p = name.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        // Codes below 32 are control characters. For example, ".. ?" gives false, while "a." gives
        // true as soon as it reaches 'a'.
        if (c >= 32 && ! forbiddenCharacters.containsChar (c) && ! juce::CharacterFunctions::isWhitespace (c) && c != '.')
            return true;
    }
    return false;
}

// Why sanitisePresetName finds nothing valid in a name, as the rule the name breaks.
std::string brokenRule (const juce::String& typed)
{
    const auto trimmed = typed.trim();
    if (typed.isEmpty())
        return "the name is empty";
    if (trimmed.isEmpty())
        return "the name is only white space";
    if (trimmed.equalsIgnoreCase (".orv"))
        return "the name is only the ending .orv";
    if (! hasUsableCharacter (trimmed.endsWithIgnoreCase (".orv") ? trimmed.dropLastCharacters (4) : trimmed))
        return "the name has nothing but dots, spaces and characters that file names cannot hold (\" * / : < > ? \\ | and control "
               "characters)";
    // Reached when no rule above matched. It quotes the part before the first dot, so "aux.orv" is
    // reported as 'aux'.
    return "'" + trimmed.upToFirstOccurrenceOf (".", false, false).trim().toStdString()
           + "' names a device on Windows (CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9 cannot name a file)";
}

RenderError notSaved (const std::string& why) { return { "preset not saved: " + why, exitCode::presetNotSaved }; }

std::string titled (PresetSaveCode code) { return (failureTitle (code) + ": " + failureMessage (code)).toStdString(); }
} // namespace

void checkPresetSave (TolvarAudioProcessor& processor, const std::string& name, bool force)
{
    const auto typed = juce::String::fromUTF8 (name.c_str());
    const auto file = processor.library.userPresetFile (typed);
    // The file is resolved before the name is checked, but an invalid name is reported ahead of a
    // folder failure.
    if (sanitisePresetName (typed).isEmpty())
        throw notSaved ("Invalid Name: " + brokenRule (typed));
    if (file == juce::File())
        throw notSaved (titled (PresetSaveCode::FolderError));

    if (const auto target = checkPresetTarget (file); ! target.ok())
        throw notSaved (titled (target.code));
    // Without force, an existing file is refused. With force, replacing it is left to savePreset.
    if (file.existsAsFile() && ! force)
        throw notSaved ("the user preset 'User/" + file.getFileNameWithoutExtension().toStdString() + "' exists ("
                        + file.getFullPathName().toStdString() + "); add --force to replace it");
}

void savePreset (TolvarAudioProcessor& processor, const std::string& name)
{
    const auto save = processor.library.saveUserPreset (juce::String::fromUTF8 (name.c_str()));
    if (! save.result.ok())
        throw notSaved (titled (save.result.code));
    std::cout << save.key << "\n";
}
} // namespace tolvar::render
