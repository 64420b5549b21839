// Failures that only a real file system produces: a read-only mount, a full disk, no free
// inodes. The tests run as root, where permission bits refuse nothing, so each of these runs
// again inside a private mount namespace (unshare) and mounts what it needs there.

#include "PresetsTestSupport.h"

#include "core/TolvarAudioProcessor.h"
#include "state/FactoryPresets.h"

namespace
{
using namespace tolvar;
using tolvar::testing::allFilesBelow;
using tolvar::testing::shell;

// Quotes the full path so that spaces in it survive the shell.
juce::String quoted (const juce::File& f) { return f.getFullPathName().quoted(); }

// A folder is first bind-mounted onto itself so that the bind can then be remounted read-only.
// Only the view inside the private namespace becomes read-only.
bool mountReadOnly (const juce::File& folder)
{
    return shell ("mount --bind " + quoted (folder) + " " + quoted (folder) + " && mount -o remount,bind,ro "
                  + quoted (folder) + " " + quoted (folder));
}

// The tmpfs hides whatever the folder held, and options set its size or inode limit.
bool mountTmpfs (const juce::File& folder, const juce::String& options)
{
    return shell ("mount -t tmpfs -o " + options + " tmpfs " + quoted (folder));
}

class SandboxedSave : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Outside the namespace no processor is built, so the outer run installs nothing into the
        // root.
        if (! tolvar::testing::insideMountNamespace())
            return;
        processor = std::make_unique<TolvarAudioProcessor>();
    }

    juce::File user() const { return root.getChildFile ("User"); }

    tolvar::testing::TemporaryFolder temp;
    juce::File root = temp.get().getChildFile ("Presets");
    tolvar::testing::PresetsRootOverride rootOverride { root };
    std::unique_ptr<TolvarAudioProcessor> processor;
};

TEST_F (SandboxedSave, ReadOnlyUserFolderRefusesWithoutTouchingTheOldFile)
{
    TOLVAR_RUN_IN_MOUNT_NAMESPACE();
    auto& library = processor->library;
    ASSERT_TRUE (library.saveUserPreset ("Mine").result.ok());
    const auto before = user().getChildFile ("Mine.orv").loadFileAsString();
    // The User folder becomes read-only only after a first save succeeded, so an old file exists
    // to protect.
    ASSERT_TRUE (mountReadOnly (user()));

    // Covers replacing an existing preset and creating a new one.
    for (const char* name : { "Mine", "New One" })
    {
        const auto save = library.saveUserPreset (name);
        EXPECT_EQ (save.result.code, PresetSaveCode::NoWriteAccess) << name;
        EXPECT_EQ (save.result.message, "Write access denied for preset target.");
    }
    EXPECT_EQ (user().getChildFile ("Mine.orv").loadFileAsString(), before);
    // No temporary file was created beside the old one.
    EXPECT_EQ (allFilesBelow (user()), juce::StringArray ("Mine.orv"));
}

TEST_F (SandboxedSave, NoFreeInodeGivesTemporaryFileError)
{
    TOLVAR_RUN_IN_MOUNT_NAMESPACE();
    ASSERT_TRUE (mountTmpfs (user(), "nr_inodes=2")); // the folder itself and one file
    // The old file takes the one free inode, leaving none for a temporary file.
    ASSERT_TRUE (user().getChildFile ("Mine.orv").replaceWithText ("old text"));

    const auto save = processor->library.saveUserPreset ("Mine");
    EXPECT_EQ (save.result.code, PresetSaveCode::TemporaryFileError);
    EXPECT_EQ (save.result.message, "Failed to open temporary preset file.");
    EXPECT_EQ (user().getChildFile ("Mine.orv").loadFileAsString(), "old text");
}

TEST_F (SandboxedSave, FullDiskGivesWriteErrorAndRemovesTheTemporaryFile)
{
    TOLVAR_RUN_IN_MOUNT_NAMESPACE();
    ASSERT_TRUE (mountTmpfs (user(), "size=8k"));
    ASSERT_TRUE (user().getChildFile ("Mine.orv").replaceWithText ("old text"));
    // Writing 64 KiB into an 8 KiB tmpfs fills it. dd fails when the disk is full, so its result
    // is ignored.
    shell ("dd if=/dev/zero of=" + quoted (user().getChildFile ("filler")) + " bs=1k count=64 2>/dev/null");

    const auto save = processor->library.saveUserPreset ("Mine");
    EXPECT_EQ (save.result.code, PresetSaveCode::WriteError);
    EXPECT_EQ (save.result.message, "Failed while writing temporary preset file.");
    EXPECT_EQ (user().getChildFile ("Mine.orv").loadFileAsString(), "old text");
    EXPECT_EQ (allFilesBelow (user()), juce::StringArray ("Mine.orv", "filler")) << "no temporary file left";
}

TEST_F (SandboxedSave, ReadOnlyRootWritesNothingAndStillLoadsItsPresets)
{
    TOLVAR_RUN_IN_MOUNT_NAMESPACE();
    // The first processor (SetUp) installed everything; now the Default is edited, an old factory
    // file is listed in the marker, and the whole root becomes read-only.
    processor.reset();
    const auto defaultFile = root.getChildFile ("Factory/Default.orv");
    ASSERT_TRUE (defaultFile.replaceWithText ("<TolvarParams><PARAM id=\"inputGain\" value=\"7\"/></TolvarParams>"));
    ASSERT_TRUE (root.getChildFile ("Factory/Old.orv").create().wasOk());
    ASSERT_TRUE (root.getChildFile (shippedMarkerName).replaceWithText ("Factory/Old.orv\n"));
    const auto filesBefore = allFilesBelow (root);
    ASSERT_TRUE (mountReadOnly (root));

    factoryInstallFlag() = false; // as in a fresh process
    TolvarAudioProcessor readOnly;

    EXPECT_EQ (allFilesBelow (root), filesBefore);
    EXPECT_TRUE (root.getChildFile ("Factory/Old.orv").existsAsFile());
    EXPECT_TRUE (defaultFile.loadFileAsString().contains ("value=\"7\""));
    EXPECT_FLOAT_EQ (readOnly.parameters.getParameter ("inputGain")->convertFrom0to1 (
                         readOnly.parameters.getParameter ("inputGain")->getValue()),
                     7.0f)
        << "the processor starts from whatever Default is on disk";
    // 28 keys are the 27 shipped presets plus Old.orv, which the read-only root kept.
    EXPECT_EQ (readOnly.library.scanPresetKeys().size(), 28);
}
} // namespace
