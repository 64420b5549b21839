#include "SessionActions.h"

#include "RenderError.h"
#include "state/AtomicFile.h"
#include "state/PresetFile.h"
#include "state/PresetSaveResult.h"
#include "state/StateBlob.h"

#include <iostream>

namespace tolvar::render
{
// Loads a preset of the library by key, as the editor's preset list does.
void loadPresetKey (TolvarAudioProcessor& processor, const std::string& key)
{
    const auto file = processor.library.resolveKey (juce::String (key));
    if (! file.existsAsFile())
        throw RenderError { "no preset with key '" + key + "' below " + processor.library.presetsRoot().getFullPathName().toStdString(), 2 };
    if (! processor.library.loadPresetFile (file))
        throw RenderError { "preset '" + key + "' could not be read", 2 };
}

void printPresetKeys (const TolvarAudioProcessor& processor)
{
    auto keys = processor.library.scanPresetKeys();
    struct Natural
    {
        static int compareElements (const juce::String& a, const juce::String& b) { return a.compareNatural (b, false); }
    } order;
    keys.strings.sort (order, true);
    for (const auto& key : keys)
        std::cout << key << "\n";
}

// Saves the current settings as a user preset and prints its key; a failure is reported with
// the same title and message the editor shows.
void savePreset (TolvarAudioProcessor& processor, const std::string& name)
{
    const auto save = processor.library.saveUserPreset (juce::String::fromUTF8 (name.c_str()));
    if (! save.result.ok())
        throw RenderError { (failureTitle (save.result.code) + ": " + failureMessage (save.result.code)).toStdString(), 3 };
    std::cout << save.key << "\n";
}

// Restores a host state blob. Data the plug-in cannot use changes nothing: that is a warning
// naming the file, and the render goes on.
void restoreStateFile (TolvarAudioProcessor& processor, const std::string& path, bool reportProblems)
{
    const juce::File file (juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (path.c_str())));
    juce::MemoryBlock blob;
    if (! file.existsAsFile() || ! file.loadFileAsData (blob))
    {
        if (reportProblems)
            std::cerr << "warning: state file '" << path << "' could not be read; ignored\n";
        return;
    }
    if (! readStateBlob (blob.getData(), blob.getSize()))
    {
        if (reportProblems)
            std::cerr << "warning: state file '" << path << "' holds no usable plug-in state; ignored\n";
        return;
    }
    processor.setStateInformation (blob.getData(), (int) blob.getSize());
}

void applyPresetPath (TolvarAudioProcessor& processor, const std::string& path, bool reportProblems)
{
    const juce::File file (juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (path.c_str())));
    if (! applyPresetFile (file, processor.library.presetsRoot(), processor.parameters) && reportProblems)
        std::cerr << "warning: preset file '" << path << "' could not be used; ignored\n";
}

void writeStateFile (TolvarAudioProcessor& processor, const std::string& path)
{
    juce::MemoryBlock blob;
    processor.getStateInformation (blob);
    const juce::File file (juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (path.c_str())));
    if (! writeFileAtomically (file, blob))
        throw RenderError { "could not write state file '" + path + "'" };
}
} // namespace tolvar::render
