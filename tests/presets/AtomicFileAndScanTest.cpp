// Whole-file replacement and the scan of preset keys.

#include "PresetsTestSupport.h"

#include "state/AtomicFile.h"
#include "state/PresetScan.h"
#include "state/SafeFileRead.h"

#include <sys/stat.h>

namespace
{
using namespace tolvar;
using tolvar::testing::allFilesBelow;

// Each test gets a fresh temporary folder, and the target sits two folders down that do not exist
// yet, so the first write must create them.
class AtomicWrite : public ::testing::Test
{
protected:
    tolvar::testing::TemporaryFolder temp;
    // Members are initialised in declaration order, so `temp` exists before `target` asks it for
    // its folder; swapping the two lines would call `get()` on an unconstructed folder.
    juce::File target = temp.get().getChildFile ("Sub/Folder/Target.orv");
};

TEST_F (AtomicWrite, CreatesFoldersAndReplacesWholeFilesWithoutLeftovers)
{
    ASSERT_TRUE (writeFileAtomically (target, "first version", 13));
    EXPECT_EQ (target.loadFileAsString(), "first version");

    ASSERT_TRUE (writeFileAtomically (target, "second", 6));
    EXPECT_EQ (target.loadFileAsString(), "second");
    // Only the target is listed, so the second write replaced the first version and left no
    // temporary file beside it.
    EXPECT_EQ (allFilesBelow (temp.get()), juce::StringArray ("Sub/Folder/Target.orv"));
}

TEST_F (AtomicWrite, FailuresLeaveTheTargetAndNoTemporaryFile)
{
    ASSERT_TRUE (writeFileAtomically (target, "kept", 4));
    // Null data and a zero length must both be refused, and the refusals must not touch the
    // content written just before.
    EXPECT_FALSE (writeFileAtomically (target, nullptr, 0));
    EXPECT_FALSE (writeFileAtomically (target, "x", 0));
    EXPECT_EQ (target.loadFileAsString(), "kept");

    // A non-empty folder in the target's place cannot be replaced.
    const auto blocked = temp.get().getChildFile ("Blocked.orv");
    ASSERT_TRUE (blocked.getChildFile ("inside").create().wasOk());
    EXPECT_FALSE (writeFileAtomically (blocked, "data", 4));
    EXPECT_TRUE (blocked.isDirectory());

    // A regular file where the parent folder should be.
    const auto underFile = target.getChildFile ("Deeper.orv");
    // `target` is a regular file, so the folder that should hold `Deeper.orv` can neither exist
    // nor be created.
    EXPECT_FALSE (writeFileAtomically (underFile, "data", 4));

    // The listing holds only the two files made on purpose; the three failed writes left no
    // temporary file and no `Deeper.orv`.
    EXPECT_EQ (allFilesBelow (temp.get()), juce::StringArray ("Blocked.orv/inside", "Sub/Folder/Target.orv"));
}

TEST_F (AtomicWrite, TemporaryFilesAreHiddenAndNeverPresetFiles)
{
    // Nothing is written here: the test only asks for the temporary name, which must start with a
    // dot and lack `.orv` so the key scan below would skip it.
    const AtomicReplacement replacement (target);
    const auto name = replacement.getTemporaryFile().getFileName();
    EXPECT_TRUE (name.startsWithChar ('.')) << name;
    EXPECT_FALSE (name.endsWithIgnoreCase (".orv")) << name;
    EXPECT_EQ (replacement.getTemporaryFile().getParentDirectory(), target.getParentDirectory());
}

TEST (SafeRead, OnlyRegularFilesOfASaneSize)
{
    tolvar::testing::TemporaryFolder temp;
    const auto small = temp.get().getChildFile ("small.orv");
    ASSERT_TRUE (small.replaceWithText ("<TolvarParams/>"));
    EXPECT_TRUE (readRegularFile (small).has_value());

    const auto fifo = temp.get().getChildFile ("fifo.orv");
    ASSERT_EQ (mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    EXPECT_FALSE (readRegularFile (fifo).has_value()); // would block forever if opened

    const auto huge = temp.get().getChildFile ("huge.orv");
    {
        juce::FileOutputStream out (huge);
        ASSERT_TRUE (out.openedOk());
        // Seeking to `saneFileSizeLimit + 1` and writing one byte makes a file of
        // `saneFileSizeLimit + 2` bytes, just over the limit.
        out.setPosition (saneFileSizeLimit + 1);
        out.writeByte (1);
    }
    EXPECT_FALSE (readRegularFile (huge).has_value());

    // A folder and a character device are refused as well; `/dev/zero` would never reach its end
    // if read.
    EXPECT_FALSE (readRegularFile (temp.get()).has_value());
    EXPECT_FALSE (readRegularFile (juce::File ("/dev/zero")).has_value());
}

class KeyScan : public ::testing::Test
{
protected:
    // A fatal assertion inside this helper returns only from `add`, not from the test, but it
    // still marks the test failed.
    void add (const char* relativePath) { ASSERT_TRUE (root.getChildFile (relativePath).create().wasOk()); }

    tolvar::testing::TemporaryFolder temp;
    juce::File root = temp.get();
};

TEST_F (KeyScan, ListsPresetFilesAtAnyDepthAsKeys)
{
    add ("Factory/Default.orv");
    add ("User/Deep/Er/Bass.orv");
    add ("Loose.orv");
    add ("User/notes.txt");
    add ("User/.Hidden.orv");
    add ("User/.Bass_temp1a2b.tmp");
    add (".Orvane-shipped-presets-v1.txt");
    add (".hiddenfolder/Secret.orv");
    add ("User/Name.orv.orv");

    // Keys are paths relative to the root with only the last `.orv` removed (`Name.orv.orv` gives
    // `User/Name.orv`). Hidden files, files under hidden folders and other extensions are all left
    // out.
    auto keys = scanPresetKeys (root);
    // The case-sensitive sort makes the comparison independent of the order in which the folders
    // were listed.
    keys.sort (false);
    EXPECT_EQ (keys, juce::StringArray ("Factory/Default", "Loose", "User/Deep/Er/Bass", "User/Name.orv"));
}

TEST_F (KeyScan, LinkLoopsEndAndLinkedFoldersAreListedOnce)
{
    add ("User/Mine.orv");
    const auto user = root.getChildFile ("User");
    // `Loop` leads from inside `User` back to the root and `Self` leads to `User` itself, so the
    // scan must stop following them and still give `Mine` once.
    ASSERT_TRUE (root.createSymbolicLink (user.getChildFile ("Loop"), true));
    ASSERT_TRUE (user.createSymbolicLink (user.getChildFile ("Self"), true));

    auto keys = scanPresetKeys (root);
    EXPECT_EQ (keys, juce::StringArray ("User/Mine"));
}

TEST_F (KeyScan, MissingRootGivesNothing)
{
    EXPECT_TRUE (scanPresetKeys (root.getChildFile ("absent")).isEmpty());
}
} // namespace
