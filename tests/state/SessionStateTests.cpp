/*
 * Saves a processor's host state and restores it into others, checking that both slots, their
 * records (preset key, dirty flag, baseline), the active slot and the root settings come back
 * exactly; that the XML has a fixed shape and attribute order; how each attribute is read when odd
 * or missing; and that unusable blobs or slot texts leave the state untouched. saveState,
 * restoreState, blobXml and xmlBlob from the helpers wrap the processor's get/setStateInformation.
 * SessionFixture gives a processor on slot B whose slots, records and settings all differ from a
 * fresh one.
 */
#include "StateTestHelpers.h"

#include "state/BlockText.h"
#include "state/SlotBlob.h"
#include "state/Snapshot.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tolvar
{
namespace
{
using namespace tolvar::testing;

// The bool from getSlotSnapshot is not checked: an empty slot still yields the text of an empty
// block, so two empty slots compare equal.
juce::String slotText (TolvarAudioProcessor& p, int slot)
{
    juce::MemoryBlock block;
    p.getSlotSnapshot (slot, block);
    return blockToText (block);
}

// A processor whose two slots, records and settings all differ from a fresh one.
struct SessionFixture : ::testing::Test
{
    TolvarAudioProcessor source;

    void SetUp() override
    {
        setAllToDefaults (source);
        setRealValue (source, ids::bassDrive, 40.0f);
        // The order matters: bassDrive 40 is set before the first prepare, so B starts as a copy
        // of it; the later tol and frequency edits reach only B, because they come after the
        // switch.
        source.prepareToPlay (48000.0, 512); // B := A's settings
        // A's baseline is taken while A is active, so it holds bassDrive 40.
        source.captureBaseline (0);
        source.setPresetKey (0, "User/Warm");
        source.switchToSlotB();
        setRealValue (source, ids::tol, 12.5f);
        setRealValue (source, ids::mainDriveFrequency, 3333.3f);
        // Arguments are key, dirty, hasBaseline and baseline. The 17 values of 0.25 are what
        // baselineB01 must later spell out.
        source.setSlotInfo (1, "Factory/Bright", true, true, std::vector<float> (17, 0.25f));
        // Bypass is set last and lives at the root: the shape test checks it is absent from slot
        // B's snapshot.
        setRealValue (source, ids::bypassOn, 1.0f);
        // Differs from a fresh processor, so the root shows bassResoPostDrive=0.
        source.settings.bassResoPostDrive = false;
    }
};

TEST_F (SessionFixture, BlobRestoresIdenticalSlotsRecordsAndActiveSlot)
{
    const auto blob = saveState (source);

    TolvarAudioProcessor target;
    restoreState (target, blob);

    // The source was left on B, so the target must come back on B as well.
    EXPECT_FALSE (target.isStateA());
    EXPECT_TRUE (target.hasRestoredState());
    EXPECT_FALSE (target.settings.bassResoPostDrive.load());
    EXPECT_TRUE (target.settings.uiShortcutsEnabled.load());
    EXPECT_FLOAT_EQ (realValue (target, ids::bypassOn), 1.0f) << "bypass is saved with the session";
    for (auto* paramId : ids::trackedIds)
        EXPECT_EQ (realValue (target, paramId), realValue (source, paramId)) << paramId;

    for (int slot : { 0, 1 })
    {
        const auto a = source.getSlotInfo (slot), b = target.getSlotInfo (slot);
        EXPECT_EQ (a.presetKey, b.presetKey);
        EXPECT_EQ (a.dirty, b.dirty);
        EXPECT_EQ (a.hasBaseline, b.hasBaseline);
        // Baselines are stored as text with nine decimals, so they are compared within 1e-9 rather
        // than for exact float equality.
        for (size_t i = 0; i < a.baseline.size(); ++i)
            EXPECT_NEAR (a.baseline[i], b.baseline[i], 1e-9) << slot << " " << i;
        EXPECT_EQ (slotText (source, slot), slotText (target, slot)) << slot;
    }

    EXPECT_EQ (target.getPresetKey (0), "User/Warm");
    EXPECT_TRUE (target.getSlotInfo (1).dirty);
    // Restoring and then saving again must give the same bytes, so restore followed by save is a
    // fixed point.
    EXPECT_EQ (saveState (target), blob) << "a second round trip changes nothing";
}

TEST_F (SessionFixture, BlobHasTheDocumentedShape)
{
    const auto xml = blobXml (saveState (source));
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "TolvarState");

    juce::StringArray rootAttributes;
    for (int i = 0; i < xml->getNumAttributes(); ++i)
        rootAttributes.add (xml->getAttributeName (i) + "=" + xml->getAttributeValue (i));
    // Order is part of the format, so name=value pairs are joined in the order they were written.
    // Only the attributes this fixture makes non-default appear here.
    EXPECT_EQ (rootAttributes.joinIntoString (" "), "isStateA=0 uiShortcutsEnabled=1 bassResoPostDrive=0 pluginVersion=1.3.4 bypassOn=1");

    juce::StringArray children;
    for (auto* child : xml->getChildIterator())
        children.add (child->getTagName());
    EXPECT_EQ (children.joinIntoString (" "), "STATE_A STATE_B UI");

    auto* ui = xml->getChildByName ("UI");
    juce::StringArray uiNames;
    for (int i = 0; i < ui->getNumAttributes(); ++i)
        uiNames.add (ui->getAttributeName (i));
    // Each slot has exactly one baseline attribute, and the names must appear in this order.
    EXPECT_EQ (uiNames.joinIntoString (" "), "presetAPath presetBPath presetA presetB dirtyA dirtyB hasBaselineA hasBaselineB baselineA01 baselineB01");
    // 17 values: the first one, then 16 more after commas, each with nine decimals.
    EXPECT_EQ (ui->getStringAttribute ("baselineB01"), "0.250000000" + juce::String::repeatedString (",0.250000000", 16));

    // The active slot is refreshed when saving: B holds the knob just turned.
    setRealValue (source, ids::tol, 77.0f);
    // tol was changed after the fixture and never stored; seeing 77.0 in STATE_B shows that saving
    // first refreshes the active slot from the live parameters.
    const auto again = blobXml (saveState (source));
    // The slot's element text turns back into a block through blockFromText, and that block into a
    // ValueTree through decodeSlotBlob.
    const auto slotB = decodeSlotBlob (*blockFromText (again->getChildByName ("STATE_B")->getAllSubText()));
    EXPECT_EQ (slotB.getChildWithProperty (tags::id, "tol")[tags::value].toString(), "77.0");
    EXPECT_FALSE (slotB.getChildWithProperty (tags::id, "bypassOn").isValid());
}

// A fresh processor has not been prepared, so B holds nothing; the element is still written, with
// "0." as its text.
TEST (SessionState, EmptySlotIsWrittenAsZeroDot)
{
    TolvarAudioProcessor fresh;
    const auto xml = blobXml (saveState (fresh));
    EXPECT_EQ (xml->getChildByName ("STATE_B")->getAllSubText(), "0.");
}

struct ActiveSlotCase { const char* attribute; bool slotA; };

class IsStateAReading : public ::testing::TestWithParam<ActiveSlotCase> {};

// A missing attribute leaves slot A active. A present one counts as true when, after trimming, it
// starts with 1, t or y, so "yes" and " 1" pick A, while "" and "false" pick B.
TEST_P (IsStateAReading, FollowsJuceBoolReading)
{
    TolvarAudioProcessor p;
    const auto& c = GetParam();
    restoreState (p, xmlBlob (juce::String ("<TolvarState ") + c.attribute + "/>"));
    EXPECT_EQ (p.isStateA(), c.slotA) << c.attribute;
}

INSTANTIATE_TEST_SUITE_P (Values, IsStateAReading, ::testing::Values (
    ActiveSlotCase { "", true }, ActiveSlotCase { "isStateA=\"true\"", true }, ActiveSlotCase { "isStateA=\"yes\"", true },
    ActiveSlotCase { "isStateA=\" 1\"", true }, ActiveSlotCase { "isStateA=\"0\"", false }, ActiveSlotCase { "isStateA=\"false\"", false },
    ActiveSlotCase { "isStateA=\"\"", false }));

TEST (SessionState, RecordsFollowTheReadingRules)
{
    TolvarAudioProcessor p;
    p.setPresetKey (0, "User/Before");

    // Tags match without regard to case; attribute names match exactly.
    restoreState (p, xmlBlob ("<tolvarstate><ui presetAPath=\"New/A\" presetA=\"Old/A\" presetB=\"Old/B\" dirtyA=\" -3x\" "
                              "hasBaselineA=\"007\" hasBaselineB=\"abc\" dirtyB=\"99999999999999999999\" baselineA01=\",,0.25\"/></tolvarstate>"));
    // presetAPath wins over presetA when both are given, and presetB is used when presetBPath is
    // absent. A flag is set when its text reads as a nonzero integer: " -3x" gives -3, "007" gives
    // 7 and "abc" gives 0. Even the overflowing digit string reads as set. In ",,0.25" the empty
    // fields are skipped, so 0.25 becomes the first value.
    const auto a = p.getSlotInfo (0), b = p.getSlotInfo (1);
    EXPECT_EQ (a.presetKey, "New/A");
    EXPECT_EQ (b.presetKey, "Old/B");
    EXPECT_TRUE (a.dirty);
    EXPECT_TRUE (a.hasBaseline);
    EXPECT_FALSE (b.hasBaseline);
    EXPECT_TRUE (b.dirty) << "flags stand as stored, even dirty without a baseline";
    EXPECT_FLOAT_EQ (a.baseline[0], 0.25f);
    EXPECT_EQ (b.baseline, Baseline {});

    // When a UI child is present, records it lacks are reset: B's key becomes "Factory/Default"
    // and dirtyA false. An empty presetAPath is kept as an empty key, not replaced by the default.
    restoreState (p, xmlBlob ("<TolvarState><UI presetAPath=\"\"/></TolvarState>"));
    EXPECT_EQ (p.getPresetKey (0), "");
    EXPECT_EQ (p.getPresetKey (1), "Factory/Default");
    EXPECT_FALSE (p.getSlotInfo (0).dirty);

    p.setSlotInfo (0, "Kept/Key", true, true, { 0.5f });
    // A valid root without a UI child leaves every record as it was.
    restoreState (p, xmlBlob ("<TolvarState isStateA=\"1\"/>"));
    EXPECT_EQ (p.getPresetKey (0), "Kept/Key") << "no UI child: records unchanged";
    EXPECT_TRUE (p.getSlotInfo (0).dirty);
}

TEST_F (SessionFixture, UnusableBlobsAndSlotTextsChangeNothing)
{
    const auto before = saveState (source);
    const auto liveTol = realValue (source, ids::tol);
    const auto slotABefore = slotText (source, 0);

    juce::MemoryBlock params;
    // A bare parameter snapshot is valid XML, but its root is not TolvarState, so it must be
    // refused like the empty block, the non-XML bytes and the wrong tag.
    juce::AudioProcessor::copyXmlToBinary (*takeSnapshot (source.parameters).createXml(), params);

    const juce::MemoryBlock blobs[] = {
        {}, juce::MemoryBlock ("garbage", 7), params, xmlBlob ("<Other isStateA=\"0\"/>"),
    };
    // Found by fuzzing: JUCE's XML parser loops forever on a second XML declaration inside an
    // element, and reads past the text on a broken UTF-8 sequence at its end.
    juce::MemoryOutputStream loopingBlob;
    // Kept as Base64 so the exact bytes stay in the source. Restoring it has to return, and change
    // nothing.
    juce::Base64::convertFromBase64 (loopingBlob, "VkMyIZ0KAAA8P3htbCB2ZXJzaW9uPSIxLjAiIGVuY29kaW5nPSJVVEYtOCI/PiA8VG9sdmFyU3RhdGUgaXNTdGF0ZUE9IjEiIHVpU2hvcnRjNXRzRW5hYmxlZD0iMSIgYmFzc1Jlc29Qb3N0RHJpdmU9IjEiIHBsdWdpblZlcnNpb249IjEuMy40Ij48U1RBVEVfQT43MTguVk1qTGdUci4uLi5PK2ZXYXJBaGNrSTJibzhsYThIUkx0LmlIZlRsYWk4RllvNDFZAjw/eG1sIHZlcnNpb249IjEuMCIgZW5jb2Rpbmc9IlVURi04Ij8+QkgxRUZhMFVWT2guaUt2SHhLOXZDVEFJVVBNQVJaajBpSGhURQ==");
    juce::MemoryBlock truncatedUtf8 (xmlBlob ("<TolvarState isStateA=\"0\"/>"));
    // Overwrites the second-to-last byte, so the text ends inside a broken UTF-8 sequence.
    truncatedUtf8[truncatedUtf8.getSize() - 2] = (char) 0xf6;

    for (const auto& blob : { loopingBlob.getMemoryBlock(), truncatedUtf8 })
        restoreState (source, blob);
    EXPECT_EQ (saveState (source), before);

    for (const auto& blob : blobs)
    {
        restoreState (source, blob);
        EXPECT_EQ (saveState (source), before);
    }
    // Null data and a negative size must both be ignored, not read.
    source.setStateInformation (nullptr, 100);
    source.setStateInformation (before.getData(), -5);
    EXPECT_EQ (saveState (source), before);

    // Slot texts that do not decode, or decode to no snapshot, leave the slot as it was.
    for (const char* text : { "999999999.abc", "no dot at all", "-1.", "12.AAAAAAAAAAAAAAAAAAAAAAAAAAAA" })
    {
        // Both slots get the same bad text. The root attributes equal the saved ones, so if the
        // slot texts are refused, the final byte comparison passes even when those attributes are
        // applied; only accepting a slot text could change the state. isStateA="0" keeps B active,
        // so an accepted text would show up in the live tol.
        restoreState (source, xmlBlob (juce::String ("<TolvarState isStateA=\"0\" bassResoPostDrive=\"0\"><STATE_A>") + text + "</STATE_A><STATE_B>" + text + "</STATE_B></TolvarState>"));
        EXPECT_EQ (slotText (source, 0), slotABefore) << text;
        EXPECT_FLOAT_EQ (realValue (source, ids::tol), liveTol) << text;
    }
    EXPECT_EQ (saveState (source), before);
}

TEST (SessionState, NonFiniteSlotValuesNeverReachAParameter)
{
    TolvarAudioProcessor p;
    setAllToDefaults (p);
    setRealValue (p, ids::outputGain, 3.0f);
    setRealValue (p, ids::tol, 4.0f);

    auto snapshot = takeSnapshot (p.parameters);
    // One damaged value each: NaN, negative infinity, a number beyond float range, a missing
    // value, and headroom as the one good change.
    snapshot.getChildWithProperty (tags::id, "outputGain").setProperty (tags::value, "nan", nullptr);
    snapshot.getChildWithProperty (tags::id, "tol").setProperty (tags::value, "-inf", nullptr);
    snapshot.getChildWithProperty (tags::id, "bassDrive").setProperty (tags::value, "1e39", nullptr);
    snapshot.getChildWithProperty (tags::id, "mainDriveQ").removeProperty (tags::value, nullptr);
    snapshot.getChildWithProperty (tags::id, "headroom").setProperty (tags::value, "0.75", nullptr);
    // The parameter tree binds any child with a parameter's id, whatever its tag.
    juce::ValueTree impostor ("NOTPARAM");
    impostor.setProperty (tags::id, "globalMix", nullptr).setProperty (tags::value, "nan", nullptr);
    // Put at index 0 so it comes before the real globalMix child; its NaN must not reach
    // globalMix.
    snapshot.addChild (impostor, 0, nullptr);

    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (*snapshot.createXml(), block);
    // With isStateA="1", A is active, so its snapshot goes live at once.
    restoreState (p, xmlBlob ("<TolvarState isStateA=\"1\"><STATE_A>" + blockToText (block) + "</STATE_A></TolvarState>"));

    // headroom changing shows that the snapshot was applied. Every damaged entry keeps the value
    // it had before: 3, 4, 0, and 50 for mainDriveQ after the defaults.
    EXPECT_FLOAT_EQ (realValue (p, ids::headroom), 0.75f);
    EXPECT_FLOAT_EQ (realValue (p, ids::outputGain), 3.0f);
    EXPECT_FLOAT_EQ (realValue (p, ids::tol), 4.0f);
    EXPECT_FLOAT_EQ (realValue (p, ids::bassDrive), 0.0f);
    EXPECT_FLOAT_EQ (realValue (p, ids::mainDriveQ), 50.0f);
    // Checks every parameter, not only the edited ones, so the impostor's NaN is covered too.
    for (auto* paramId : ids::all)
        EXPECT_TRUE (std::isfinite (p.parameters.getParameter (paramId)->getValue())) << paramId;
}
} // namespace
} // namespace tolvar
