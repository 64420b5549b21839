// The renderer's preset options, run as the command a user types, against a private presets root.

#include "RendererProcess.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

namespace
{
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
    ASSERT_TRUE (root.getChildFile ("User/Take 10.orv").create().wasOk());
    ASSERT_TRUE (root.getChildFile ("User/take 9.orv").create().wasOk());

    const auto run = render ({ "--list-presets" });
    ASSERT_EQ (run.exitCode, 0) << run.out;
    const auto keys = juce::StringArray::fromLines (run.out.trimEnd());
    ASSERT_EQ (keys.size(), 29) << run.out;
    EXPECT_EQ (keys[0], "Factory/808 Transition");
    EXPECT_EQ (keys[2], "Factory/Default");
    EXPECT_EQ (keys[26], "Factory/Vox Warmer N Brighter");
    EXPECT_EQ (keys[27], "User/take 9");
    EXPECT_EQ (keys[28], "User/Take 10");
}

TEST_F (RenderPresets, SavesTheLoadedPresetWithOverridesAsAUserPreset)
{
    const auto run = render ({ "--preset-key", "Factory/Kick Drum Huge", "--param", "bassDrive=12",
                               "--save-preset", " Kick:Variant.orv " });
    ASSERT_EQ (run.exitCode, 0) << run.out;
    EXPECT_EQ (run.out.trim(), "User/Kick Variant");

    const auto xml = juce::parseXML (root.getChildFile ("User/Kick Variant.orv"));
    ASSERT_NE (xml, nullptr);
    auto valueOf = [&] (const char* id) {
        for (auto* p : xml->getChildWithTagNameIterator ("PARAM"))
            if (p->getStringAttribute ("id") == id)
                return p->getDoubleAttribute ("value");
        return -1.0;
    };
    EXPECT_NEAR (valueOf ("bassFrequency"), 45.02375, 1e-3) << "from the preset";
    EXPECT_DOUBLE_EQ (valueOf ("bassDrive"), 12.0) << "--param applies after the preset";
}

TEST_F (RenderPresets, FailuresExitNonZeroWithTheirMessages)
{
    struct Case
    {
        juce::StringArray args;
        const char* message;
    };
    const Case cases[] = {
        { { "--save-preset", "LPT1" }, "Invalid Name: That preset name is not valid on macOS/Windows." },
        { { "--preset-key", "Factory/Absent", "--save-preset", "x" }, "no preset with key 'Factory/Absent'" },
        { { "--preset-key", "../../etc/passwd", "--save-preset", "x" }, "no preset with key" },
        { { "--save-preset" }, "needs a value" },
    };
    for (const auto& c : cases)
    {
        const auto run = render (c.args);
        EXPECT_NE (run.exitCode, 0) << c.args.joinIntoString (" ");
        EXPECT_TRUE (run.out.contains (c.message)) << run.out;
    }
    EXPECT_FALSE (root.getChildFile ("User/x.orv").exists());

    // A file in place of the "User" folder makes the save itself fail.
    ASSERT_TRUE (root.getChildFile ("User").deleteRecursively());
    ASSERT_TRUE (root.getChildFile ("User").replaceWithText ("not a folder"));
    const auto run = render ({ "--save-preset", "Mine" });
    EXPECT_NE (run.exitCode, 0);
    EXPECT_TRUE (run.out.contains ("Preset Folder Error: The preset folder could not be created.")) << run.out;
}
} // namespace
