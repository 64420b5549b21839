// The renderer's preset options, run as the command a user types, against a private presets root.

#include "RendererProcess.h"
#include "SoundFiles.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

namespace
{
// A parameter's value in a saved preset file, or -1 when it is not there.
double presetValue (const juce::File& preset, const char* id)
{
    // parseXML gives null for a missing or unparsable file. That case, and an id not present, both
    // return -1.
    const auto xml = juce::parseXML (preset);
    if (xml != nullptr)
        for (auto* p : xml->getChildWithTagNameIterator ("PARAM"))
            if (p->getStringAttribute ("id") == id)
                return p->getDoubleAttribute ("value");
    return -1.0;
}

// root points at "Presets" inside the scratch folder. Each test starts without it, so the renderer
// or the test must create it.
class RenderPresets : public ::testing::Test
{
protected:
    tolvar::testing::RenderRun render (const juce::StringArray& args) const { return tolvar::testing::runRenderer (args, root); }

    const juce::File renderer = tolvar::testing::rendererBinary();
    tolvar::testing::ScratchFolder scratch { "tolvar-render-presets" };
    const juce::File root = scratch.get().getChildFile ("Presets");
};

TEST_F (RenderPresets, ListsTheLibraryKeysInNaturalOrder)
{
    ASSERT_TRUE (renderer.existsAsFile()) << renderer.getFullPathName();
    // File::create also makes the missing Presets/User folders. The files are empty, yet they
    // still appear as keys, named by file name without ".orv".
    ASSERT_TRUE (root.getChildFile ("User/Take 10.orv").create().wasOk());
    ASSERT_TRUE (root.getChildFile ("User/take 9.orv").create().wasOk());

    const auto run = render ({ "--list-presets" });
    ASSERT_EQ (run.exitCode, 0) << run.out;
    const auto keys = juce::StringArray::fromLines (run.out.trimEnd());
    // 27 factory keys and the two user files. "take 9" comes before "Take 10": numbers are
    // compared by value, and case does not decide the order.
    ASSERT_EQ (keys.size(), 29) << run.out;
    EXPECT_EQ (keys[0], "Factory/808 Transition");
    EXPECT_EQ (keys[2], "Factory/Default");
    EXPECT_EQ (keys[26], "Factory/Vox Warmer N Brighter");
    EXPECT_EQ (keys[27], "User/take 9");
    EXPECT_EQ (keys[28], "User/Take 10");
}

TEST_F (RenderPresets, SavesTheLoadedPresetWithOverridesAsAUserPreset)
{
    // The padded name with ':' and the ".orv" ending tests the name cleanup. The spaces are
    // trimmed, the ending dropped and ':' replaced by a space.
    const auto run = render ({ "--preset-key", "Factory/Kick Drum Huge", "--param", "bassDrive=12",
                               "--save-preset", " Kick:Variant.orv " });
    ASSERT_EQ (run.exitCode, 0) << run.out;
    // A successful save prints only the new preset's key.
    EXPECT_EQ (run.out.trim(), "User/Kick Variant");

    const auto saved = root.getChildFile ("User/Kick Variant.orv");
    // This value is not given on the command line, so it can only come from the loaded factory
    // preset.
    EXPECT_NEAR (presetValue (saved, "bassFrequency"), 45.02375, 1e-3) << "from the preset";
    EXPECT_DOUBLE_EQ (presetValue (saved, "bassDrive"), 12.0) << "--param applies after the preset";
}

TEST_F (RenderPresets, FailuresExitNonZeroWithTheirMessages)
{
    struct Case
    {
        juce::StringArray args;
        const char* message;
        int exitCode;
    };
    // Refused names exit with 3, the --save-preset code. A missing key, a missing value and a
    // stray --force are command-line errors and exit with 2.
    const Case cases[] = {
        { { "--save-preset", "LPT1" }, "preset not saved: Invalid Name: 'LPT1' names a device on Windows", 3 },
        { { "--save-preset", "con.txt" }, "Invalid Name: 'con' names a device on Windows", 3 },
        { { "--save-preset", "" }, "Invalid Name: the name is empty", 3 },
        { { "--save-preset", "   " }, "Invalid Name: the name is only white space", 3 },
        { { "--save-preset", " .orv" }, "Invalid Name: the name is only the ending .orv", 3 },
        { { "--save-preset", "?* . :" }, "Invalid Name: the name has nothing but dots, spaces and characters that file names cannot hold", 3 },
        { { "--preset-key", "Factory/Absent", "--save-preset", "x" }, "no preset with key 'Factory/Absent'", 2 },
        { { "--preset-key", "../../etc/passwd", "--save-preset", "x" }, "no preset with key", 2 },
        { { "--save-preset" }, "needs a value", 2 },
        { { "--force" }, "--force goes with --save-preset", 2 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.args.joinIntoString (" "));
        const auto run = render (c.args);
        EXPECT_EQ (run.exitCode, c.exitCode) << run.out;
        EXPECT_TRUE (run.out.contains (c.message)) << run.out;
    }
    // No case above may have written anything into the User folder.
    EXPECT_EQ (tolvar::testing::filesIn (root.getChildFile ("User")), juce::StringArray()) << "nothing was saved";

    // A file in place of the "User" folder makes the save itself fail.
    ASSERT_TRUE (root.getChildFile ("User").deleteRecursively());
    // A plain file where the User folder should be makes the folder impossible to create.
    ASSERT_TRUE (root.getChildFile ("User").replaceWithText ("not a folder"));
    const auto run = render ({ "--save-preset", "Mine" });
    EXPECT_EQ (run.exitCode, 3);
    EXPECT_TRUE (run.out.contains ("Preset Folder Error: The preset folder could not be created.")) << run.out;
}

TEST_F (RenderPresets, AnExistingUserPresetIsReplacedOnlyWithForce)
{
    ASSERT_EQ (render ({ "--param", "tol=10", "--save-preset", "Mine" }).exitCode, 0);
    const auto saved = root.getChildFile ("User/Mine.orv");
    // The first save must have stored tol=10. The refused second save is checked against this
    // value.
    ASSERT_DOUBLE_EQ (presetValue (saved, "tol"), 10.0);

    auto run = render ({ "--param", "tol=20", "--save-preset", "Mine" });
    EXPECT_EQ (run.exitCode, 3) << run.out;
    // The refusal gives both the key and the full path of the existing file, and tells how to
    // override it.
    EXPECT_TRUE (run.out.contains ("the user preset 'User/Mine' exists (" + saved.getFullPathName() + "); add --force to replace it"))
        << run.out;
    EXPECT_DOUBLE_EQ (presetValue (saved, "tol"), 10.0) << "refused: the preset is as it was";

    run = render ({ "--param", "tol=20", "--save-preset", "Mine", "--force" });
    EXPECT_EQ (run.exitCode, 0) << run.out;
    EXPECT_DOUBLE_EQ (presetValue (saved, "tol"), 20.0);
}

// A preset is the settings of a render that worked: a failed render, or a batch with a failed
// file, saves nothing; a refused name or an existing preset stops the run before any file.
TEST_F (RenderPresets, SavesOnlyAfterASuccessfulRender)
{
    const auto dir = scratch.get();
    const auto missing = dir.getChildFile ("missing.wav").getFullPathName();
    const auto out = dir.getChildFile ("out.wav");

    // With audio, the preset is saved only after the demo render succeeds.
    auto run = render ({ "--save-preset", "AfterSuccess", "--demo", out.getFullPathName() });
    EXPECT_EQ (run.exitCode, 0) << run.out;
    EXPECT_TRUE (root.getChildFile ("User/AfterSuccess.orv").existsAsFile());
    ASSERT_TRUE (out.deleteFile());

    // A missing input exits with 1 and nothing is saved.
    run = render ({ "--save-preset", "AfterFailure", missing, out.getFullPathName() });
    EXPECT_EQ (run.exitCode, 1) << run.out;
    EXPECT_FALSE (root.getChildFile ("User/AfterFailure.orv").exists());

    // In a batch, one failed file out of one stops both the state and the preset output.
    run = render ({ "--save-preset", "FromBatch", missing, "--out-dir", dir.getChildFile ("batch").getFullPathName() });
    EXPECT_EQ (run.exitCode, 1) << run.out;
    EXPECT_TRUE (run.out.contains ("1 of 1 files failed, so --state-out and --save-preset did nothing")) << run.out;
    EXPECT_FALSE (root.getChildFile ("User/FromBatch.orv").exists());

    // Saving with no audio creates "Taken". The second run is then refused with 3 before the demo
    // writes its output.
    ASSERT_EQ (render ({ "--save-preset", "Taken" }).exitCode, 0);
    run = render ({ "--save-preset", "Taken", "--demo", out.getFullPathName() });
    EXPECT_EQ (run.exitCode, 3) << run.out;
    EXPECT_FALSE (out.exists()) << "refused before rendering";
}

// Without a presets folder (here its place is taken by a file) the factory presets still load
// and list from the copies built into the renderer, with a warning and its exit code, and sound
// exactly as from the folder.
TEST_F (RenderPresets, WithoutAPresetsFolderTheBuiltInFactoryPresetsServe)
{
    const auto dir = scratch.get();
    // A file named "blocked" stands where the presets folder's parent would be, so
    // "blocked/Presets" can be neither created nor written.
    ASSERT_TRUE (dir.getChildFile ("blocked").replaceWithText ("a file where the folder would go"));
    const auto unusable = dir.getChildFile ("blocked/Presets");
    const auto warning = "warning: the presets folder " + unusable.getFullPathName() + " cannot be created or written";

    auto run = tolvar::testing::runRenderer ({ "--list-presets" }, unusable);
    // Exit code 4 means the listing was done, but with the warning.
    EXPECT_EQ (run.exitCode, 4) << run.out;
    EXPECT_TRUE (run.out.contains (warning)) << run.out;
    const auto lines = juce::StringArray::fromLines (run.out.trim());
    // One warning line and the 27 factory keys, with no user presets.
    EXPECT_EQ (lines.size(), 28) << "a warning and 27 keys";
    EXPECT_TRUE (lines.contains ("Factory/Kick Drum Huge") && lines.contains ("Factory/808 Transition")) << run.out;

    const auto input = dir.getChildFile ("in.wav");
    ASSERT_TRUE (tolvar::testing::writeSoundFile (input, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 44100.0,
                                                  tolvar::testing::knownSignal (2, 20000, 44100.0, 0.05f)));
    const auto fromFolder = dir.getChildFile ("folder.wav"), builtIn = dir.getChildFile ("built-in.wav");
    // This first render uses the private root, which the renderer can create and use. Its output
    // is the reference for the built-in copy.
    run = render ({ "--preset-key", "Factory/Kick Drum Huge", input.getFullPathName(), fromFolder.getFullPathName() });
    ASSERT_EQ (run.exitCode, 0) << run.out;
    run = tolvar::testing::runRenderer ({ "--preset-key", "Factory/Kick Drum Huge", input.getFullPathName(), builtIn.getFullPathName() },
                                        unusable);
    ASSERT_EQ (run.exitCode, 4) << run.out;
    EXPECT_TRUE (run.out.contains (warning)) << run.out;
    const auto a = tolvar::testing::readSoundFile (fromFolder), b = tolvar::testing::readSoundFile (builtIn);
    ASSERT_TRUE (a.ok && b.ok);
    // A largest difference of zero means the built-in copy and the folder's preset render
    // identically.
    EXPECT_EQ (tolvar::testing::largestDifference (a.audio, b.audio), 0.0);

    run = tolvar::testing::runRenderer ({ "--preset-key", "Factory/Nothing Like It", input.getFullPathName(), builtIn.getFullPathName() },
                                        unusable);
    // An unknown key is still a command-line error (2), and the message says which presets were
    // searched.
    EXPECT_EQ (run.exitCode, 2) << run.out;
    EXPECT_TRUE (run.out.contains ("no preset with key 'Factory/Nothing Like It' among the built-in factory presets")) << run.out;

    run = tolvar::testing::runRenderer ({ "--save-preset", "Mine" }, unusable);
    // Saving needs a writable folder, so it fails with the --save-preset code 3.
    EXPECT_EQ (run.exitCode, 3) << run.out;
    EXPECT_TRUE (run.out.contains ("Preset Folder Error")) << run.out;
}
} // namespace
