// The MATCH setting in the host state: the root's match attribute, written only when MATCH is on,
// so that every state saved with it off is byte for byte the state it was before the setting
// existed, and a state without the attribute loads with MATCH off. Presets, slots and the state
// clipboard never carry it: it is a way of listening, not part of a sound.
#include "StateTestHelpers.h"

#include <gtest/gtest.h>

namespace tolvar
{
namespace
{
using namespace tolvar::testing;

TEST (SessionMatch, FollowsTheFlagReadingAndIsOffWithoutTheAttribute)
{
    const struct
    {
        const char* attribute;
        bool before, after;
    } cases[] { { "match=\"1\"", false, true }, { "match=\"0\"", true, false }, { "", true, false },
                { "", false, false },           { "match=\" 7 \"", false, true }, { "match=\"yes\"", true, false },
                { "hq=\"1\"", true, false } };

    for (const auto& c : cases)
    {
        TolvarAudioProcessor p;
        p.settings.match = c.before;
        restoreState (p, xmlBlob (juce::String ("<TolvarState ") + c.attribute + "/>"));
        EXPECT_EQ (p.settings.match.load(), c.after) << "[" << c.attribute << "] from " << c.before;
    }
}

TEST (SessionMatch, RoundTripWithMatchOn)
{
    TolvarAudioProcessor saved;
    saved.settings.match = true;
    setRealValue (saved, ids::bassDrive, 41.0f);
    const auto blob = saveState (saved);
    EXPECT_EQ (blobXml (blob)->getStringAttribute ("match"), "1");

    TolvarAudioProcessor restored;
    restoreState (restored, blob);
    EXPECT_TRUE (restored.settings.match.load());
    EXPECT_FALSE (restored.settings.hq.load()) << "one setting does not switch the other";
    EXPECT_FLOAT_EQ (realValue (restored, ids::bassDrive), 41.0f);
    EXPECT_EQ (saveState (restored), blob) << "saved again byte for byte";
}

TEST (SessionMatch, OffLeavesNoTraceInTheState)
{
    TolvarAudioProcessor p;
    const auto before = saveState (p);
    p.settings.match = true;
    const auto on = saveState (p);
    p.settings.match = false;
    const auto after = saveState (p);

    EXPECT_FALSE (blobXml (before)->hasAttribute ("match"));
    EXPECT_NE (on, before);
    EXPECT_EQ (after, before);
}

// The committed blob was written before MATCH existed (and before HQ and bypass were saved).
TEST (SessionMatch, StateSavedWithoutTheAttributeLoadsWithMatchOffAndSavesAsBefore)
{
    const auto oldBlob = committedStateBlob ("session-saved-without-bypass.bin");
    const auto oldXml = blobXml (oldBlob);
    ASSERT_NE (oldXml, nullptr);
    ASSERT_FALSE (oldXml->hasAttribute ("match"));

    TolvarAudioProcessor p;
    p.settings.match = true;
    restoreState (p, oldBlob);
    EXPECT_FALSE (p.settings.match.load());
    EXPECT_FALSE (blobXml (saveState (p))->hasAttribute ("match"));
}

TEST (SessionMatch, PresetsSlotsAndTheClipboardNeitherCarryNorChangeIt)
{
    TempFolder folder;
    TolvarAudioProcessor p;
    p.settings.match = true;
    const auto file = folder.dir.getChildFile ("Listening.orv");
    ASSERT_TRUE (p.library.savePresetTo (file).ok());
    EXPECT_FALSE (file.loadFileAsString().containsIgnoreCase ("match"));

    p.settings.match = false;
    ASSERT_TRUE (p.library.loadPresetFile (file));
    EXPECT_FALSE (p.settings.match.load()) << "loading a preset leaves MATCH as it is";

    p.settings.match = true;
    ASSERT_TRUE (p.library.loadPresetFile (file));
    ASSERT_TRUE (p.switchToSlotB());
    ASSERT_TRUE (p.copyStateToClipboard (1));
    ASSERT_TRUE (p.pasteStateFromClipboard (0));
    ASSERT_TRUE (p.switchToSlotA());
    EXPECT_TRUE (p.settings.match.load());
}
} // namespace
} // namespace tolvar
