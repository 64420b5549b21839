// Installing and synchronising the factory presets in a private presets root.

#include "PresetsTestSupport.h"

#include "state/FactoryPresets.h"
#include "state/SafeFileRead.h"

#include <sys/stat.h>
#include <thread>

namespace
{
using namespace tolvar;
using tolvar::testing::allFilesBelow;

// Fixture giving each test an empty presets root named "Presets" inside its own temporary folder.
// The TemporaryFolder member is declared before root, so it is built first and root can be derived
// from it.
class FactorySync : public ::testing::Test
{
protected:
    // Factory presets live in the "Factory" subfolder of the root. This helper only names a file
    // there, whether or not it exists.
    juce::File factoryFile (const juce::String& name) const { return root.getChildFile ("Factory").getChildFile (name); }
    // The marker sits directly in the root, beside the Factory folder, rather than inside it.
    juce::File marker() const { return root.getChildFile (shippedMarkerName); }

    // Byte-compares each shipped preset on disk with the embedded resource of the same file name.
    // A missing file already fails the load expectation, and the message names the preset.
    void expectAllShippedPresetsIdentical() const
    {
        for (const auto& preset : shippedPresets())
        {
            juce::MemoryBlock onDisk;
            EXPECT_TRUE (root.getChildFile (preset.relativePath).loadFileAsData (onDisk)) << preset.fileName;
            EXPECT_EQ (onDisk, embeddedFileData (preset.fileName)) << preset.fileName;
        }
    }

    // The two false arguments write plain text with no Unicode header, and "\n" sets the line
    // ending. ASSERT_TRUE in a void helper returns only from the helper, so the calling test keeps
    // running.
    void writeMarker (const juce::String& text) const { ASSERT_TRUE (marker().replaceWithText (text, false, false, "\n")); }

    tolvar::testing::TemporaryFolder temp;
    juce::File root = temp.get().getChildFile ("Presets");
};

TEST_F (FactorySync, FirstRunInstallsEveryPresetAndAnLfMarkerInNaturalOrder)
{
    // First run on an empty root, so no marker exists yet.
    const auto outcome = syncShippedPresets (root, shippedPresets());
    EXPECT_TRUE (outcome.markerWritten);
    EXPECT_EQ (outcome.failures, 0);
    expectAllShippedPresetsIdentical();

    const auto text = marker().loadFileAsString();
    EXPECT_FALSE (text.containsChar ('\r'));
    ASSERT_TRUE (text.endsWithChar ('\n'));
    // The final newline is dropped before splitting so that fromLines yields no empty last entry;
    // 27 lines means one per shipped preset.
    const auto lines = juce::StringArray::fromLines (text.dropLastCharacters (1));
    ASSERT_EQ (lines.size(), 27);
    EXPECT_EQ (lines[0], "Factory/808 Transition.orv");
    EXPECT_EQ (lines[1], "Factory/Acoustic Guitar Less Transient-y.orv");
    // Indices 10 to 12 check the sort order around names that differ only in a trailing number.
    EXPECT_EQ (lines[10], "Factory/Live Bass Push N Roll.orv");
    EXPECT_EQ (lines[11], "Factory/Loop Beat Excitement 1.orv");
    EXPECT_EQ (lines[12], "Factory/Loop Beat Excitement 2.orv");
    EXPECT_EQ (lines[26], "Factory/Vox Warmer N Brighter.orv");

    auto files = allFilesBelow (root);
    // 28 files are the 27 presets plus the marker. A temporary file left behind by a write would
    // raise the count.
    EXPECT_EQ (files.size(), 28) << files.joinIntoString (", ") << " (no temporary files left)";
}

TEST_F (FactorySync, RestoresEditedAndReplacedFactoryFiles)
{
    syncShippedPresets (root, shippedPresets());
    // Three kinds of damage follow: an edited file, a deleted file, and a named pipe in place of a
    // regular file.
    ASSERT_TRUE (factoryFile ("Kick Drum Huge.orv").replaceWithText ("edited by hand"));
    ASSERT_TRUE (factoryFile ("Default.orv").deleteFile());
    ASSERT_TRUE (factoryFile ("Snare Big Thump.orv").deleteFile());
    // Opening a FIFO for reading blocks until a writer appears, so the sync must notice that this
    // path is not a regular file and replace it.
    ASSERT_EQ (mkfifo (factoryFile ("Snare Big Thump.orv").getFullPathName().toRawUTF8(), 0600), 0);

    const auto outcome = syncShippedPresets (root, shippedPresets());
    EXPECT_TRUE (outcome.markerWritten);
    expectAllShippedPresetsIdentical();
}

TEST_F (FactorySync, DeletesOnlyPlainFactoryFilesThatAnEarlierVersionShipped)
{
    syncShippedPresets (root, shippedPresets());
    for (const char* path : { "Factory/Old Preset.orv", "Factory/Added By User.orv", "User/Mine.orv", "Loose.orv" })
        ASSERT_TRUE (root.getChildFile (path).create().wasOk());

    // The marker mixes "\r\n", "\n" and a lone "\r" as line ends. Only "Factory/Old Preset.orv" is
    // a plain Factory path that is no longer shipped. The other entries point outside Factory, use
    // dot segments or a leading slash, or are still shipped, so deleted must be exactly 1.
    writeMarker ("Factory/Old Preset.orv\r\n./User/Mine.orv\nUser/Mine.orv\nuser/Mine.orv\n"
                 "Factory/../User/Mine.orv\r/Loose.orv\nFactory/Kick Drum Huge.orv\n");
    const auto outcome = syncShippedPresets (root, shippedPresets());

    EXPECT_EQ (outcome.deleted, 1);
    EXPECT_FALSE (root.getChildFile ("Factory/Old Preset.orv").exists());
    // This file is in Factory but was never listed in the marker.
    EXPECT_TRUE (root.getChildFile ("Factory/Added By User.orv").existsAsFile()) << "never shipped: untouched";
    EXPECT_TRUE (root.getChildFile ("User/Mine.orv").existsAsFile());
    EXPECT_TRUE (root.getChildFile ("Loose.orv").existsAsFile());
    EXPECT_TRUE (factoryFile ("Kick Drum Huge.orv").existsAsFile()) << "still shipped";
    // The marker written by this run lists only presets that are still shipped.
    EXPECT_FALSE (marker().loadFileAsString().contains ("Old Preset"));
}

TEST_F (FactorySync, AMissingResourceKeepsStaleFilesAndTheMarker)
{
    syncShippedPresets (root, shippedPresets());
    ASSERT_TRUE (root.getChildFile ("Factory/Old Preset.orv").replaceWithText ("x"));
    writeMarker ("Factory/Old Preset.orv\n");

    // An empty block for one name stands for a resource the binary lacks.
    const auto withoutKick = [] (const juce::String& name) {
        return name == "Kick Drum Huge.orv" ? juce::MemoryBlock() : embeddedFileData (name);
    };
    const auto outcome = syncShippedPresets (root, shippedPresets(), withoutKick);

    EXPECT_EQ (outcome.missingResources, 1);
    // With a missing resource, stale deletion is skipped and the old marker stays as it was, so a
    // later complete run can still find the old entries.
    EXPECT_FALSE (outcome.markerWritten);
    EXPECT_TRUE (root.getChildFile ("Factory/Old Preset.orv").existsAsFile());
    EXPECT_EQ (marker().loadFileAsString(), "Factory/Old Preset.orv\n");
}

TEST_F (FactorySync, UnsafeShippedPathsAreFailuresNotWrites)
{
    // Destinations in the User folder, above the root, and with no folder at all. Each should
    // count as a failure.
    const std::vector<ShippedPreset> shipped { { "Default.orv", "User/Default.orv" },
                                               { "Default.orv", "Factory/../../Outside.orv" },
                                               { "Default.orv", "NoFolder.orv" } };
    const auto outcome = syncShippedPresets (root, shipped);
    EXPECT_EQ (outcome.failures, 3);
    EXPECT_FALSE (outcome.markerWritten);
    // The check covers the whole temporary folder, not just root, so a write that escaped root
    // would also be caught.
    EXPECT_TRUE (allFilesBelow (temp.get()).isEmpty());
}

TEST_F (FactorySync, ConcurrentInstancesNeverExposeAPartialFactoryFile)
{
    // The reader compares against the embedded bytes that every sync writes.
    const auto expected = embeddedFileData ("Mastering Magic Settings.orv");
    const auto watched = factoryFile ("Mastering Magic Settings.orv");
    std::atomic<bool> done { false };
    std::atomic<int> badReads { 0 };

    std::thread reader ([&] {
        while (! done)
        {
            // Whole old text, whole new text or the test's own damage; never a mixture or a cut.
            const auto bytes = readRegularFile (watched);
            // A read with no value is not counted, since the file may be missing or be swapped at
            // that moment. Only a value that is neither the embedded bytes nor "damaged" counts as
            // bad.
            if (bytes.has_value() && *bytes != expected && bytes->toString() != "damaged")
                ++badReads;
        }
    });

    std::vector<std::thread> instances;
    // Four writers run five rounds each. Each round damages the file and then syncs, so the
    // writers overwrite each other's work.
    for (int i = 0; i < 4; ++i)
        instances.emplace_back ([&] {
            for (int round = 0; round < 5; ++round)
            {
                // Force rewrites: each round damages the file the others are writing.
                watched.replaceWithText ("damaged");
                syncShippedPresets (root, shippedPresets());
            }
        });
    for (auto& t : instances)
        t.join();
    // done is set only after every writer has joined, so the reader watches the whole run.
    done = true;
    reader.join();

    // A final single sync repairs whatever the last round left damaged before the checks run.
    syncShippedPresets (root, shippedPresets());
    expectAllShippedPresetsIdentical();
    EXPECT_EQ (allFilesBelow (root).size(), 28) << "no temporary files left behind";
    EXPECT_EQ (badReads.load(), 0);
}

// Adds an install-once flag owned by each test, starting false, so that installFactoryPresets runs
// its full path on the first call.
class FactoryInstall : public FactorySync
{
protected:
    std::atomic<bool> onceFlag { false };
};

TEST_F (FactoryInstall, RunsOnceWritesMissingFilesAndAlwaysTheDefault)
{
    // create() also creates the missing Factory folder; the next line then gives the file a user's
    // content.
    ASSERT_TRUE (factoryFile ("Kick Drum Huge.orv").create().wasOk());
    ASSERT_TRUE (factoryFile ("Kick Drum Huge.orv").replaceWithText ("user edit"));
    ASSERT_TRUE (factoryFile ("Default.orv").replaceWithText ("old default"));
    int fallbackSaves = 0;
    // The fallback counts its calls and reports failure. It should not be called while an embedded
    // Default exists.
    const auto save = [&] (const juce::File&) { ++fallbackSaves; return false; };

    EXPECT_TRUE (installFactoryPresets (root, onceFlag, embeddedFiles(), save));
    // installFactoryPresets leaves an existing non-Default file untouched.
    EXPECT_EQ (factoryFile ("Kick Drum Huge.orv").loadFileAsString(), "user edit") << "existing files are the sync's job";
    juce::MemoryBlock defaultBytes;
    factoryFile ("Default.orv").loadFileAsData (defaultBytes);
    EXPECT_EQ (defaultBytes, embeddedFileData ("Default.orv"));
    EXPECT_TRUE (factoryFile ("Vox Pop Push.orv").existsAsFile());
    EXPECT_EQ (fallbackSaves, 0) << "the embedded Default is written, not the live settings";

    // Second run: reports only.
    ASSERT_TRUE (factoryFile ("Vox Pop Push.orv").deleteFile());
    // With onceFlag now set, the call still returns true but writes nothing, so the deleted preset
    // stays absent.
    EXPECT_TRUE (installFactoryPresets (root, onceFlag, embeddedFiles(), save));
    EXPECT_FALSE (factoryFile ("Vox Pop Push.orv").exists());
}

TEST_F (FactoryInstall, FallsBackToTheLiveSettingsWithoutAnEmbeddedDefault)
{
    // Copies the embedded list without Default to force the fallback path.
    std::vector<EmbeddedFile> withoutDefault;
    for (const auto& f : embeddedFiles())
        if (f.fileName != "Default.orv")
            withoutDefault.push_back (f);

    // The fallback writes recognisable text so the test can see that it produced Default.orv.
    const auto save = [] (const juce::File& file) { return file.replaceWithText ("live settings"); };
    EXPECT_TRUE (installFactoryPresets (root, onceFlag, withoutDefault, save));
    EXPECT_EQ (factoryFile ("Default.orv").loadFileAsString(), "live settings");
}
} // namespace
