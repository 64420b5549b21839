// Loading presets into the active slot and stepping through the list.

#include "editor/EditorTestSupport.h"

#include "editor/PresetList.h"
#include "editor/PresetRows.h"
#include "widgets/EphemeralOverlay.h"

namespace tolvar
{
namespace
{
class EditorPresets : public test::EditorFixture
{
protected:
    juce::File writeUserPreset (const juce::String& name, const juce::String& text)
    {
        userFolder().createDirectory();
        auto file = userFolder().getChildFile (name + ".orv");
        file.replaceWithText (text);
        editor->refreshPresetList();
        return file;
    }

    // Makes the active slot show a key, as after loading it.
    void showKey (const juce::String& key)
    {
        processor.setPresetKey (processor.isStateA() ? 0 : 1, key);
        editor->refreshSlotFromProcessor (processor.isStateA() ? 0 : 1);
    }

    juce::String activeKey() { return editor->getSlotMirror (processor.isStateA() ? 0 : 1).presetKey; }

    bool presetFlashShowing()
    {
        for (auto* child : editor->getSurface().getChildren())
            if (child->getComponentID() == "presetFlashOverlay")
                return child->isVisible();
        return false;
    }
};

TEST (PresetListOrder, NaturalOrderIgnoringCase)
{
    // The input mixes case and numbers. The expected order puts "bass 2" before "Bass 10", so the
    // numbers compare by value and not by character. The two spellings of "bass 2" stay in the
    // order they were given.
    const auto list = makePresetList ({ "User/Bass 10", "user/bass 2", "User/Bass 2", "Factory/b", "Factory/A" });
    juce::StringArray keys;
    for (const auto& e : list)
        keys.add (e.key);
    // Keys are compared joined with "|", so one check covers both the order and the count of five
    // entries.
    EXPECT_EQ (keys.joinIntoString ("|"), "Factory/A|Factory/b|user/bass 2|User/Bass 2|User/Bass 10");
    EXPECT_TRUE (list[0].isFactory);
    EXPECT_FALSE (list[4].isFactory);
    // displayText here is the key unchanged, including its folder part.
    EXPECT_EQ (list[4].displayText, "User/Bass 10");
}

TEST (PresetListOrder, DefaultKeyPrefersTheFactoryDefault)
{
    // A "factory/default" key wins over "Default" whatever its case. Without one, a plain
    // "Default" is chosen. Without either, the first entry in list order is chosen: "Factory/Kick"
    // sorts before "User/Zed". An empty list still gives "Default".
    EXPECT_EQ (defaultKeyOf (makePresetList ({ "Factory/Kick", "factory/default", "Default" })), "factory/default");
    EXPECT_EQ (defaultKeyOf (makePresetList ({ "Factory/Kick", "Default" })), "Default");
    EXPECT_EQ (defaultKeyOf (makePresetList ({ "User/Zed", "Factory/Kick" })), "Factory/Kick");
    EXPECT_EQ (defaultKeyOf ({}), "Default");
}

// One step case: the key shown before the step, the direction (+1 or -1) and the key expected
// after it.
struct StepCase
{
    const char* from;
    int direction;
    // "first", "second" and "last" are resolved against the list order at run time, so these cases
    // do not depend on which presets sit at the ends.
    const char* expected; // "first", "second", "last" or a key
};

// Steps follow the order the preset list shows (the factory Default first), not the order of the keys.
TEST_F (EditorPresets, StepsWrapAtBothEndsAndStartFromTheShownKey)
{
    editor->refreshPresetList();
    const auto order = presetKeysInListOrder (editor->getPresetList());
    // Pins the factory list at 27 entries, so the wrap cases below run against a known list.
    ASSERT_EQ (order.size(), 27);
    const auto first = order[0], second = order[1], last = order[order.size() - 1];
    ASSERT_EQ (first, "Factory/Default");

    // Two of these cases start from mixed or upper case keys, so the shown key must be matched to
    // the list ignoring case. "User/Gone" is not in the list: stepping +1 gives the second entry
    // and -1 gives the last, as if stepping from the first entry.
    const StepCase cases[] {
        { "Factory/Vox Warmer N Brighter", 1, "first" },
        { "Factory/Default", -1, "last" },
        { "Factory/Default", 1, "Factory/808 Transition" },
        { "Factory/Drum Overheads Analog Detail", -1, "Factory/Acoustic Guitar Less Transient-y" },
        { "factory/kick drum huge", 1, "Factory/Kick Drum Metal Tone" },
        { "FACTORY/KICK DRUM METAL TONE", -1, "Factory/Kick Drum Huge" },
        { "User/Gone", 1, "second" },
        { "User/Gone", -1, "last" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.from) + " " + juce::String (c.direction));
        showKey (c.from);
        editor->stepPreset (c.direction);
        const juce::String expected = c.expected;
        const auto wanted = expected == "first" ? first : expected == "second" ? second : expected == "last" ? last : expected;
        EXPECT_EQ (activeKey(), wanted);
        // Both the editor's mirror and the processor are checked, so a step must update both of
        // them.
        EXPECT_EQ (processor.getPresetKey (processor.isStateA() ? 0 : 1), wanted);
    }
}

// The user's presets follow the factory ones, as in the list.
TEST_F (EditorPresets, StepsCrossFromTheFactoryPresetsToTheUsersAndBack)
{
    // Both user presets sort after every factory preset, Acid before Bass. From the last factory
    // preset the steps therefore go Acid, Bass, then wrap to Factory/Default, and one step back
    // returns to Bass.
    editor->savePresetNamed ("Bass");
    editor->savePresetNamed ("Acid");
    editor->refreshPresetList();

    showKey ("Factory/Vox Warmer N Brighter");
    editor->stepPreset (1);
    EXPECT_EQ (activeKey(), "User/Acid");
    editor->stepPreset (1);
    EXPECT_EQ (activeKey(), "User/Bass");
    editor->stepPreset (1);
    EXPECT_EQ (activeKey(), "Factory/Default");
    editor->stepPreset (-1);
    EXPECT_EQ (activeKey(), "User/Bass");
}

TEST_F (EditorPresets, ArrowButtonsStepAndFlash)
{
    editor->loadPresetByKey ("Factory/Kick Drum Huge");
    test::click (button ("NEXT PRESET"));
    EXPECT_EQ (activeKey(), "Factory/Kick Drum Metal Tone");
    test::click (button ("PREVIOUS PRESET"));
    test::click (button ("PREVIOUS PRESET"));
    // Two steps back from "Kick Drum Metal Tone" pass "Kick Drum Huge" and land on "Drum Rooms Big
    // Low End".
    EXPECT_EQ (activeKey(), "Factory/Drum Rooms Big Low End");
    EXPECT_TRUE (presetFlashShowing());
}

TEST_F (EditorPresets, LoadingSetsTheValuesAndACleanBaselineButNeverTouchesBypass)
{
    // Bypass is switched on before the load. The listener counts every value change, so a count of
    // zero means the load did not even write the value bypass already had.
    auto* bypass = processor.parameters.getParameter (ids::bypassOn);
    bypass->setValueNotifyingHost (1.0f);

    int bypassWrites = 0;
    // The listener lives on the stack, so it is removed before the test reads the results and
    // before it goes out of scope.
    struct Counter : juce::AudioProcessorParameter::Listener
    {
        int& writes;
        explicit Counter (int& w) : writes (w) {}
        void parameterValueChanged (int, float) override { ++writes; }
        void parameterGestureChanged (int, bool) override {}
    } counter (bypassWrites);
    bypass->addListener (&counter);

    test::setReal (processor, ids::bassDrive, 77.0f);
    editor->loadPresetByKey ("Factory/Kick Drum Huge");
    bypass->removeListener (&counter);

    EXPECT_EQ (bypassWrites, 0);
    EXPECT_GT (bypass->getValue(), 0.5f);
    EXPECT_NE (test::realValueOf (processor, ids::bassDrive), 77.0f);
    const auto info = processor.getSlotInfo (0);
    EXPECT_EQ (info.presetKey, "Factory/Kick Drum Huge");
    EXPECT_TRUE (info.hasBaseline);
    EXPECT_FALSE (info.dirty);
    settle();
    // The name with no " *" means the slot is clean just after the load.
    EXPECT_EQ (presetText(), " Kick Drum Huge ");
    EXPECT_TRUE (presetFlashShowing());
}

TEST_F (EditorPresets, LoadingIntoSlotBLeavesSlotAAlone)
{
    editor->loadPresetByKey ("Factory/Snare Big Thump");
    juce::MemoryBlock aBefore;
    processor.getSlotSnapshot (0, aBefore);
    const auto aInfo = processor.getSlotInfo (0);

    test::click (button ("SLOT B"));
    editor->loadPresetByKey ("Factory/Mastering Magic Settings");

    juce::MemoryBlock aAfter;
    processor.getSlotSnapshot (0, aAfter);
    EXPECT_EQ (aAfter, aBefore);
    EXPECT_EQ (processor.getSlotInfo (0).presetKey, aInfo.presetKey);
    EXPECT_EQ (processor.getSlotInfo (0).baseline, aInfo.baseline);
    EXPECT_EQ (processor.getSlotInfo (1).presetKey, "Factory/Mastering Magic Settings");
}

TEST_F (EditorPresets, AMissingPresetFallsBackToTheFactoryDefault)
{
    editor->loadPresetByKey ("Factory/Kick Drum Huge");
    // The file is deleted right after the list is refreshed, so "User/Gone" is listed but has no
    // file behind it.
    writeUserPreset ("Gone", "<TolvarParams><PARAM id=\"bassDrive\" value=\"12\"/></TolvarParams>").deleteFile();

    editor->loadPresetByKey ("User/Gone");
    EXPECT_EQ (activeKey(), "Factory/Default");
    // 0 is the bassDrive value the fallback Default preset loads.
    EXPECT_FLOAT_EQ (test::realValueOf (processor, ids::bassDrive), 0.0f);
    EXPECT_TRUE (processor.getSlotInfo (0).hasBaseline);
}

TEST_F (EditorPresets, AnUnreadablePresetIsNotReportedAsLoaded)
{
    editor->loadPresetByKey ("Factory/Kick Drum Huge");
    clock.advance (1000);
    settle (400); // the load's flash has ended
    ASSERT_FALSE (presetFlashShowing());
    test::setReal (processor, ids::mainDriveQ, 90.0f);
    settle();
    const auto before = processor.getSlotInfo (0);
    ASSERT_TRUE (before.dirty);

    // Text that cannot be read as a preset.
    writeUserPreset ("Broken", "this is not a preset");
    editor->loadPresetByKey ("User/Broken");

    const auto after = processor.getSlotInfo (0);
    // The key, the baseline, the dirty flag and the edited value all stay as they were before the
    // failed load.
    EXPECT_EQ (after.presetKey, "Factory/Kick Drum Huge");
    EXPECT_EQ (after.baseline, before.baseline);
    EXPECT_TRUE (after.dirty);
    EXPECT_FLOAT_EQ (test::realValueOf (processor, ids::mainDriveQ), 90.0f);
    EXPECT_FALSE (presetFlashShowing());
    settle();
    EXPECT_EQ (presetText(), " Kick Drum Huge * ");
}

TEST_F (EditorPresets, EditsRightAfterALoadAreNotEdits)
{
    editor->loadPresetByKey ("Factory/Kick Drum Huge");
    // An automated change at the same moment as the load must not mark the slot dirty.
    test::setReal (processor, ids::tol, 55.0f); // automation in the same moment
    settle();
    EXPECT_EQ (presetText(), " Kick Drum Huge ");
}
} // namespace
} // namespace tolvar
