// Key and name rules: pure string functions, checked with tables of cases.

#include "state/PresetKeys.h"
#include "state/PresetNames.h"

#include <gtest/gtest.h>

namespace
{
using namespace tolvar;

TEST (PresetKeys, FactoryKeysAreThoseInAnyFolderButUser)
{
    // Either slash kind separates, surrounding spaces are ignored, the User folder matches in any
    // letter case, and a key without a folder is never factory.
    const std::pair<const char*, bool> cases[] = {
        { "Factory/Default", true }, { " Factory\\Kick ", true }, { "Other/Thing", true },
        { "User/Mine", false },      { "user/Mine", false },      { "USER\\Mine", false },
        { "Mine", false },           { "", false },
    };
    for (const auto& [key, factory] : cases)
        EXPECT_EQ (isFactoryKey (key), factory) << key;
}

TEST (PresetKeys, SplitNeedsAFolderAndAName)
{
    // The first segment is the folder and the last is the name; the middle "Sub" appears in
    // neither field.
    const auto parts = splitPresetKey ("User/Sub/My Bass");
    ASSERT_TRUE (parts.has_value());
    EXPECT_EQ (parts->folder, "User");
    EXPECT_EQ (parts->name, "My Bass");

    // Each rejected key lacks a non-empty folder, a non-empty name, or both.
    for (const char* key : { "", "Mine", "/Mine", "User/", "User//" })
        EXPECT_FALSE (splitPresetKey (key).has_value()) << key;
}

TEST (PresetKeys, NormalisedPathsUseSingleForwardSlashes)
{
    // Spaces are trimmed, leading separators are dropped, and runs of either separator collapse to
    // one "/".
    EXPECT_EQ (normaliseRelativePath (" //Factory\\\\Kick.orv "), "Factory/Kick.orv");
    EXPECT_EQ (normaliseRelativePath ("Factory///A.orv"), "Factory/A.orv");
}

TEST (PresetKeys, OnlyPlainFactoryFilesAreStaleCandidates)
{
    // Only "Factory/<name>.orv" qualifies: exact folder case, no subfolder, no dot segment, the
    // .orv extension and a non-empty name.
    const std::pair<const char*, bool> cases[] = {
        { "Factory/Old Preset.orv", true },
        { "./User/Mine.orv", false },         // would otherwise resolve to a user preset
        { "Factory/./Old.orv", false },
        { "Factory/../User/Mine.orv", false },
        { "User/Mine.orv", false },
        { "Factory/Sub/Old.orv", false },
        { "factory/Old.orv", false },
        { "Factory/Old.txt", false },
        { "Factory/.orv", false },
    };
    // Each path is normalised first, so the check sees the same form that normaliseRelativePath
    // produces.
    for (const auto& [path, stale] : cases)
        EXPECT_EQ (isStaleCandidatePath (normaliseRelativePath (path)), stale) << path;
}

TEST (PresetKeys, CleanKeysNeverStepOutside)
{
    // Cleaning normalises separators, cuts only a lowercase ".orv", and returns empty for any
    // "..", a drive prefix, or nothing left after trimming.
    const std::pair<const char*, const char*> cases[] = {
        { " Factory/Default.orv ", "Factory/Default" },
        { "Factory/Default.ORV", "Factory/Default.ORV" }, // other letter case: nothing to cut
        { "\\\\User\\Mine", "User/Mine" },
        { "../etc/passwd", "" },
        { "User/a..b", "" },
        { "C:/Windows/x", "" },
        { "   ", "" },
        { "///", "" },
    };
    for (const auto& [key, clean] : cases)
        EXPECT_EQ (cleanPresetKey (key), clean) << key;
}

TEST (PresetNames, SanitisedNames)
{
    // Reserved device names are refused in any letter case and even with an extension. Numbered
    // ones are refused only for digits 1 to 9, so COM0 and COM10 pass. Non-ASCII letters are kept.
    const std::pair<juce::String, juce::String> cases[] = {
        // invalid
        { "", "" }, { "    ", "" }, { ".orv", "" }, { "...", "" }, { " . ", "" },
        { "CON", "" }, { "con.txt", "" }, { "LPT1", "" }, { "COM9", "" }, { "nul", "" },
        { "\"*/:<>?\\|", "" },
        // valid
        { "COM0", "COM0" }, { "COM10", "COM10" }, { "CONSOLE", "CONSOLE" }, { "LPT", "LPT" }, { "Null", "Null" },
        { "  My   Preset  ", "My Preset" }, { "Bass/Lead", "Bass Lead" }, { "Drums.", "Drums" },
        { "Kick.orv", "Kick" }, { "Kick.ORV", "Kick" }, { "a:b", "a b" }, { "Tab\tand\nnewline", "Tab and newline" },
        { juce::String::fromUTF8 ("Gr\xc3\xbc\xc3\x9f" "e"), juce::String::fromUTF8 ("Gr\xc3\xbc\xc3\x9f" "e") },
    };
    for (const auto& [typed, safe] : cases)
        EXPECT_EQ (sanitisePresetName (typed), safe) << typed;
}

TEST (PresetNames, LongNamesAreCutTo64CharactersThenTidied)
{
    // 60 "a" plus "bc.  defgh" is 70 characters. Cutting to 64 leaves 60 "a" plus "bc. ", and
    // tidying removes the trailing space and dot, giving 62 characters.
    const juce::String seventy = juce::String::repeatedString ("a", 60) + "bc.  defgh";
    EXPECT_EQ (sanitisePresetName (seventy), juce::String::repeatedString ("a", 60) + "bc");

    // Counted in characters, not bytes.
    const auto umlauts = juce::String::repeatedString (juce::String::fromUTF8 ("\xc3\xa4"), 70);
    // Each "ä" is two UTF-8 bytes, so a byte limit would give 32 letters; the expected 64 shows
    // the cut counts characters.
    EXPECT_EQ (sanitisePresetName (umlauts).length(), 64);
}
} // namespace
