// How the preset list call-out groups and orders presets.

#include "editor/PresetRows.h"

#include <gtest/gtest.h>

namespace tolvar
{
namespace
{
// The 27 factory names in alphabetical order, Default among them; the tests expect the list to
// lift Default to the top of FACTORY while the rest keep this order.
const char* const factoryNames[] {
    "808 Transition", "Acoustic Guitar Less Transient-y", "Default", "Drum Overheads Analog Detail",
    "Drum Rooms Big Low End", "Kick Drum Huge", "Kick Drum Metal Tone", "Live Bass Crunchy", "Live Bass In Yo Face",
    "Live Bass Massive Lows", "Live Bass Push N Roll", "Loop Beat Excitement 1", "Loop Beat Excitement 2",
    "Mastering Crispy High End", "Mastering Magic Settings", "Mastering Rounded Low End", "Mix Ear Wax Removal",
    "Mix Happy Days", "Piano Pushing Pianos", "Snare Big Thump", "Snare Saturated Crack", "Synth Bass Crunchy Mids",
    "Synth Bass Massive Low End", "Toms Deeper Tone", "Vox DAT Voice", "Vox Pop Push", "Vox Warmer N Brighter",
};

// Turns each name into a library key of the form "Factory/<name>", the folder-slash-name form that
// makePresetList takes and that shows up as the FACTORY section.
juce::StringArray factoryKeys()
{
    juce::StringArray keys;
    for (auto* name : factoryNames)
        keys.add (juce::String ("Factory/") + name);
    return keys;
}

// One line per row: "H:LABEL", "P:label" ("P*:" when current), "-", "S", "D".
juce::StringArray describe (const PresetRows& rows)
{
    // Reduces each row to a short token so that a whole list can be compared as plain strings; the
    // switch covers each of the five row kinds.
    juce::StringArray lines;
    for (const auto& row : rows)
    {
        switch (row.kind)
        {
            case PresetRow::header: lines.add ("H:" + row.label); break;
            case PresetRow::preset: lines.add ((row.current ? "P*:" : "P:") + row.label); break;
            case PresetRow::separator: lines.add ("-"); break;
            case PresetRow::saveAction: lines.add ("S"); break;
            case PresetRow::deleteAction: lines.add ("D"); break;
        }
    }
    return lines;
}

struct GroupingCase
{
    const char* name;
    juce::StringArray extraKeys;
    const char* activeKey;
    juce::StringArray expectedStart; // the first rows
    juce::StringArray expectedEnd;   // the last rows
};

TEST (PresetRows, GroupsAndOrdersPresets)
{
    // Traced through the cases: a root file such as "Bass" is listed under USER; a root "kick drum
    // huge", equal to a factory name but for case, is left out, so no USER section appears;
    // "User/Bass 2" and "User/bass 2" are both kept and only the exact active key is current;
    // natural order puts "2" before "10"; folder headers follow the alphabet, not input order.
    const GroupingCase cases[] {
        { "factory only", {}, "Factory/Default",
          { "H:FACTORY", "P*:Default", "P:808 Transition", "P:Acoustic Guitar Less Transient-y" },
          { "P:Vox Warmer N Brighter", "-", "S", "D" } },
        { "a user preset", { "User/Bass" }, "User/Bass",
          { "H:FACTORY", "P:Default" },
          { "P:Vox Warmer N Brighter", "H:USER", "P*:Bass", "-", "S", "D" } },
        { "a file in the root", { "Bass" }, "Bass",
          { "H:FACTORY", "P:Default" },
          { "P:Vox Warmer N Brighter", "H:USER", "P*:Bass", "-", "S", "D" } },
        { "a root file shadowing a factory name", { "kick drum huge" }, "",
          { "H:FACTORY", "P:Default" },
          { "P:Vox Warmer N Brighter", "-", "S", "D" } },
        { "keys differing only in case, and natural order", { "User/bass 10", "User/Bass 2", "User/bass 2" }, "User/Bass 2",
          { "H:FACTORY" },
          { "H:USER", "P*:Bass 2", "P:bass 2", "P:bass 10", "-", "S", "D" } },
        { "other folders between", { "Zeta/One", "Alpha/Two", "User/Mine" }, "",
          { "H:FACTORY" },
          { "H:ALPHA", "P:Two", "H:USER", "P:Mine", "H:ZETA", "P:One", "-", "S", "D" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto keys = factoryKeys();
        keys.addArray (c.extraKeys);
        const auto lines = describe (buildPresetRows (makePresetList (keys), c.activeKey));

        // Only the first and last rows are checked, so the 27 factory rows in between need not be
        // spelled out.
        for (int i = 0; i < c.expectedStart.size(); ++i)
            EXPECT_EQ (lines[i], c.expectedStart[i]) << i;
        // When there are fewer lines than expected the index goes negative; juce::StringArray
        // returns an empty string out of range, so the comparisons fail instead of crashing.
        const auto tail = lines.size() - c.expectedEnd.size();
        for (int i = 0; i < c.expectedEnd.size(); ++i)
            EXPECT_EQ (lines[tail + i], c.expectedEnd[i]) << i;
    }
}

TEST (PresetRows, EmptyLibraryShowsAPlaceholder)
{
    // An empty list still shows a USER section holding the active key as its one current row, then
    // the separator and both actions.
    const auto lines = describe (buildPresetRows ({}, "Default"));
    EXPECT_EQ (lines.joinIntoString ("|"), "H:USER|P*:Default|-|S|D");
}

TEST (PresetRows, FactoryListHasAllPresetsOnceWithDefaultFirst)
{
    // With 27 factory presets and one active key, exactly one row is current; rows[0] is the
    // FACTORY header, so rows[1] is the first preset.
    const auto rows = buildPresetRows (makePresetList (factoryKeys()), "Factory/Kick Drum Huge");
    int presets = 0, current = 0;
    for (const auto& row : rows)
    {
        presets += row.kind == PresetRow::preset ? 1 : 0;
        current += row.current ? 1 : 0;
    }
    EXPECT_EQ (presets, 27);
    EXPECT_EQ (current, 1);
    EXPECT_EQ (rows[1].key, "Factory/Default");
}

TEST (PresetRows, ClosedSectionsHideTheirPresetsOnly)
{
    auto keys = factoryKeys();
    keys.add ("User/Mine");
    // An empty active key marks no row as current.
    const auto all = buildPresetRows (makePresetList (keys), {});
    // Only Factory is closed; USER is absent from the map and stays open, and a closed section
    // keeps its header row.
    std::map<juce::String, bool> sections { { "Factory", false } };
    const auto lines = describe (visibleRows (all, sections));
    EXPECT_EQ (lines.joinIntoString ("|"), "H:FACTORY|H:USER|P:Mine|-|S|D");
}
struct StepCase
{
    const char* from;
    int direction;
    const char* expected;
};

// "<" and ">" go through the presets in the order the list shows them: FACTORY with Default first, the
// other folders, then the presets lying in the root (a root file named like a factory preset is not
// listed, so it is never stepped to).
TEST (PresetStepOrder, FollowsTheListAndWrapsAtBothEnds)
{
    // 27 factory keys plus five more make 32, but the root "Default" shadows Factory/Default and
    // is not listed, leaving 31.
    auto keys = factoryKeys();
    keys.addArray ({ "User/Lead 10", "User/Bass", "User/Lead 2", "Zed", "Default" });
    const auto order = presetKeysInListOrder (makePresetList (keys));

    ASSERT_EQ (order.size(), 31);
    EXPECT_EQ (order[0], "Factory/Default");
    EXPECT_EQ (order[1], "Factory/808 Transition");
    EXPECT_EQ (order[26], "Factory/Vox Warmer N Brighter");
    // The four keys after the factory block: USER in natural order (Bass, Lead 2, Lead 10), then
    // the root file Zed.
    EXPECT_EQ (juce::StringArray (order.begin() + 27, 4).joinIntoString ("|"), "User/Bass|User/Lead 2|User/Lead 10|Zed");

    // Lookup of the starting key ignores case and surrounding spaces ("USER/LEAD 2", " Zed "), and
    // steps wrap at both ends; an unknown or empty key steps as if from index 0, so +1 gives 808
    // Transition and -1 gives Zed.
    const StepCase cases[] {
        { "Factory/Default", 1, "Factory/808 Transition" },
        { "Factory/Default", -1, "Zed" },
        { "Factory/Acoustic Guitar Less Transient-y", 1, "Factory/Drum Overheads Analog Detail" },
        { "Factory/Drum Overheads Analog Detail", -1, "Factory/Acoustic Guitar Less Transient-y" },
        { "Factory/Vox Warmer N Brighter", 1, "User/Bass" },
        { "User/Bass", -1, "Factory/Vox Warmer N Brighter" },
        { "USER/LEAD 2", 1, "User/Lead 10" },
        { " Zed ", 1, "Factory/Default" },
        { "Gone/Missing", 1, "Factory/808 Transition" },
        { "Gone/Missing", -1, "Zed" },
        { "", 1, "Factory/808 Transition" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.from) + " " + juce::String (c.direction));
        EXPECT_EQ (steppedKey (order, c.from, c.direction), juce::String (c.expected));
    }
}

TEST (PresetStepOrder, AnEmptyLibraryHasNothingToStepTo)
{
    // No keys give an empty order.
    EXPECT_TRUE (presetKeysInListOrder ({}).isEmpty());
}
} // namespace
} // namespace tolvar
