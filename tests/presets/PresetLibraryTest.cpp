// The library as the processor owns it: key lookup, loading, saving and deleting, in a private
// presets root.

#include "PresetsTestSupport.h"

#include "core/TolvarAudioProcessor.h"
#include "state/FactoryPresets.h"
#include "state/PresetSave.h"

#include <sys/stat.h>

namespace
{
using namespace tolvar;
using tolvar::testing::allFilesBelow;

// Members are built in declaration order: the temporary folder, then root, then the environment
// override, and only then the processor. So the processor's library already sees the private root
// when it is constructed.
class Library : public ::testing::Test
{
protected:
    // Returns the parameter in its real units by converting the normalised value back through the
    // parameter's range.
    float value (const char* id) const
    {
        return processor->parameters.getParameter (id)->convertFrom0to1 (processor->parameters.getParameter (id)->getValue());
    }
    // setValueNotifyingHost takes a normalised value, so v is converted from real units first.
    void setValue (const char* id, float v)
    {
        auto* p = processor->parameters.getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (v));
    }
    juce::File file (const char* relativePath) const { return root.getChildFile (relativePath); }

    tolvar::testing::TemporaryFolder temp;
    juce::File root = temp.get().getChildFile ("Presets");
    tolvar::testing::PresetsRootOverride rootOverride { root };
    std::unique_ptr<TolvarAudioProcessor> processor = std::make_unique<TolvarAudioProcessor>();
    // This reference into the processor stays valid only while processor is not reset.
    PresetLibrary& library = processor->library;
};

TEST_F (Library, ANewProcessorInstallsTheFactoryPresetsIntoItsRoot)
{
    EXPECT_EQ (library.presetsRoot(), root);
    EXPECT_TRUE (file ("User").isDirectory());
    EXPECT_TRUE (file (shippedMarkerName).existsAsFile());
    for (const auto& preset : shippedPresets())
    {
        juce::MemoryBlock bytes;
        ASSERT_TRUE (root.getChildFile (preset.relativePath).loadFileAsData (bytes)) << preset.fileName;
        EXPECT_EQ (bytes, embeddedFileData (preset.fileName)) << preset.fileName;
    }
    // 27 keys, one per shipped preset; the marker is not a preset.
    EXPECT_EQ (library.scanPresetKeys().size(), 27);
}

TEST_F (Library, DefaultRootIsTheUsersApplicationDataFolder)
{
    // Clears the override to see the default location. It is set back afterwards, and rootOverride
    // restores it again on destruction.
    unsetenv (PresetLibrary::rootOverrideVariable);
    const auto expected = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                              .getChildFile ("Orvane/Tolvar/Presets");
    EXPECT_EQ (PresetLibrary::defaultPresetsRoot ("Tolvar"), expected);
    setenv (PresetLibrary::rootOverrideVariable, root.getFullPathName().toRawUTF8(), 1);
}

TEST_F (Library, ResolveKeyLooksInUserFirstAndNeverLeavesTheRoot)
{
    // A bare name resolves to the root level until a User file of that name exists; then the User
    // file wins.
    EXPECT_EQ (library.resolveKey ("Kick Drum Huge"), file ("Kick Drum Huge.orv"));
    ASSERT_TRUE (file ("User/Kick Drum Huge.orv").create().wasOk());
    EXPECT_EQ (library.resolveKey ("Kick Drum Huge"), file ("User/Kick Drum Huge.orv"));

    EXPECT_EQ (library.resolveKey (" Factory/Default.orv "), file ("Factory/Default.orv"));
    EXPECT_EQ (library.resolveKey ("\\Factory\\Default"), file ("Factory/Default.orv"));
    // Each key yields the default juce::File: empty keys, dot-dot escapes, drive prefixes, and
    // every tilde form.
    for (const char* outside : { "", "../Outside", "Factory/../../x", "C:/x", "~/x", "~root", "~", "/../x" })
        EXPECT_EQ (library.resolveKey (outside), juce::File()) << outside;
}

TEST_F (Library, KeyToFileAcceptsOnlyFactoryAndUserKeys)
{
    EXPECT_EQ (library.keyToFile ("User/Mine"), file ("User/Mine.orv"));
    // The folder is accepted in any letter case, but the returned path keeps the case as given.
    EXPECT_EQ (library.keyToFile ("factory/Default"), file ("factory/Default.orv"));
    for (const char* rejected : { "Mine", "Other/Mine", "User/../Factory/Default", "User/a:b", "~/User/x" })
        EXPECT_EQ (library.keyToFile (rejected), juce::File()) << rejected;
}

TEST_F (Library, LoadsPresetFilesButNoSpecialFiles)
{
    ASSERT_TRUE (library.loadPresetFile (file ("Factory/Kick Drum Huge.orv")));
    // Loading the factory file sets bassFrequency to about 45.024, which the later check relies
    // on.
    EXPECT_NEAR (value ("bassFrequency"), 45.02375f, 1e-3f);

    const auto fifo = file ("User/Pipe.orv");
    ASSERT_TRUE (file ("User").isDirectory());
    ASSERT_EQ (mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    // The unchanged bassFrequency afterwards shows that neither refused load applied anything.
    EXPECT_FALSE (library.loadPresetFile (fifo)); // returns at once instead of blocking
    EXPECT_FALSE (library.loadPresetFile (file ("User")));
    EXPECT_NEAR (value ("bassFrequency"), 45.02375f, 1e-3f);
}

TEST_F (Library, SaveUserPresetWritesTheLiveSettingsUnderTheSafeName)
{
    setValue ("bassDrive", 33.0f);
    // The name is trimmed, "/" becomes a space and ".orv" is cut, giving "Bass Lead".
    const auto save = library.saveUserPreset ("  Bass/Lead.orv ");
    ASSERT_TRUE (save.result.ok()) << save.result.message;
    EXPECT_EQ (save.key, "User/Bass Lead");
    EXPECT_EQ (save.fullPath, file ("User/Bass Lead.orv").getFullPathName());

    const auto text = file ("User/Bass Lead.orv").loadFileAsString();
    // The saved text starts with an XML declaration and uses CRLF line ends; isStateA is not
    // written.
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<TolvarParams>\r\n"));
    EXPECT_FALSE (text.contains ("isStateA"));
    EXPECT_TRUE (text.contains ("<PARAM id=\"bassDrive\" value=\"33.0\"/>"));
    EXPECT_TRUE (text.contains ("<PARAM id=\"bypassOn\""));

    setValue ("bassDrive", 0.0f);
    // Round trip: the returned key resolves back to the saved file, and loading it restores 33.
    ASSERT_TRUE (library.loadPresetFile (library.resolveKey (save.key)));
    EXPECT_FLOAT_EQ (value ("bassDrive"), 33.0f);

    // Saving again replaces the file whole and leaves nothing else in the folder.
    setValue ("bassDrive", 44.0f);
    ASSERT_TRUE (library.saveUserPreset ("Bass Lead").result.ok());
    EXPECT_TRUE (file ("User/Bass Lead.orv").loadFileAsString().contains ("value=\"44.0\""));
    // Only the one preset remains, so the replacing save left no temporary file.
    EXPECT_EQ (allFilesBelow (file ("User")), juce::StringArray ("Bass Lead.orv"));
}

TEST_F (Library, SaveFailuresHaveTheirCodesAndKeepTheOldFile)
{
    struct Case
    {
        const char* name;
        PresetSaveCode code;
        const char* message;
    };
    // "COM1" sanitises to an empty name, so it gets the same message as blank input. "Double..Dot"
    // survives sanitising but fails the path check.
    const Case invalid[] = {
        { "   ", PresetSaveCode::InvalidName, "Preset name cannot be empty." },
        { "COM1", PresetSaveCode::InvalidName, "Preset name cannot be empty." },
        { "Double..Dot", PresetSaveCode::InvalidName, "Invalid user preset path." },
    };
    for (const auto& c : invalid)
    {
        const auto save = library.saveUserPreset (c.name);
        EXPECT_EQ (save.result.code, c.code) << c.name;
        EXPECT_EQ (save.result.message, c.message) << c.name;
        EXPECT_TRUE (save.key.isEmpty() && save.fullPath.isEmpty());
    }

    // A folder in the target's place cannot be replaced.
    ASSERT_TRUE (file ("User/Taken.orv/keep").create().wasOk());
    const auto commit = library.saveUserPreset ("Taken");
    EXPECT_EQ (commit.result.code, PresetSaveCode::CommitError);
    EXPECT_EQ (commit.result.message, "Failed to replace preset target with temporary file.");
    // The folder and its content are untouched by the failed commit.
    EXPECT_EQ (allFilesBelow (file ("User")), juce::StringArray ("Taken.orv/keep"));

    // A file where the "User" folder should be.
    ASSERT_TRUE (file ("User").deleteRecursively());
    ASSERT_TRUE (file ("User").replaceWithText ("not a folder"));
    const auto folder = library.saveUserPreset ("Mine");
    EXPECT_EQ (folder.result.code, PresetSaveCode::FolderError);
    EXPECT_EQ (folder.result.message, "Failed to create preset parent directory.");

    // A snapshot that cannot be turned into XML.
    const auto target = file ("Factory/Unserialisable.orv");
    // An empty ValueTree yields no XML, and the target is never created.
    const auto serialise = writePresetAtomically (juce::ValueTree(), target);
    EXPECT_EQ (serialise.code, PresetSaveCode::SerialiseError);
    EXPECT_EQ (serialise.message, "Could not serialise preset state.");
    EXPECT_FALSE (target.exists());
}

TEST_F (Library, DeleteRemovesOnlyExistingUserPresets)
{
    ASSERT_TRUE (library.saveUserPreset ("Mine").result.ok());
    ASSERT_TRUE (file ("Loose.orv").create().wasOk());

    // " User/Mine" is refused, so delete does not trim; "User" and "User/" have no name;
    // "User/Absent" does not exist.
    for (const char* refused : { "Factory/Default", "Loose", " User/Mine", "User/Absent", "User/../Factory/Default",
                                 "User", "User/" })
        EXPECT_FALSE (library.deleteUserPreset (refused)) << refused;
    EXPECT_TRUE (file ("Factory/Default.orv").existsAsFile());
    EXPECT_TRUE (file ("Loose.orv").existsAsFile());

    EXPECT_TRUE (library.deleteUserPreset ("User/Mine"));
    EXPECT_FALSE (file ("User/Mine.orv").exists());
}

TEST (SaveFailureTexts, EveryCodeHasItsTitleAndMessage)
{
    // Codes 1 to 7 are cast from plain ints. 42 has no case of its own and gets the generic title
    // with an empty message.
    const std::tuple<int, const char*, const char*> cases[] = {
        { 1, "Invalid Name", "That preset name is not valid on macOS/Windows. Remove reserved characters or trailing dots/spaces." },
        { 2, "Preset Folder Error", "The preset folder could not be created." },
        { 3, "No Write Access", "This preset location is not writable. Check folder permissions." },
        { 4, "Temporary File Error", "A temporary preset file could not be created." },
        { 5, "Write Error", "The preset data could not be written to disk." },
        { 6, "Commit Error", "The preset file could not replace the target file." },
        { 7, "Save Failed", "The preset could not be saved." },
        { 42, "Save Failed", "" },
    };
    for (const auto& [code, title, message] : cases)
    {
        EXPECT_EQ (failureTitle ((PresetSaveCode) code), title) << code;
        EXPECT_EQ (failureMessage ((PresetSaveCode) code), message) << code;
    }
}
} // namespace
