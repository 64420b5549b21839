/*
 * Checks the A/B slot operations on the processor: switching, the first prepare filling B, copy,
 * reset to defaults, copy and paste through the process-wide state clipboard, and dirty tracking
 * against each slot's baseline. A dirty flag is recomputed only when processNotedParameterChanges
 * runs, and changes made while the dirty guard is active, after a switch or a baseline capture, do
 * not count as edits. Bypass is never part of a slot: every operation keeps its live value.
 * SlotFixture starts from the defaults, and its helpers wait out the guard and make an edit that
 * counts.
 */
#include "StateTestHelpers.h"

#include "state/SlotBlob.h"
#include "state/Snapshot.h"
#include "state/StateClipboard.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tolvar
{
namespace
{
using namespace tolvar::testing;

struct SlotFixture : ::testing::Test
{
    TolvarAudioProcessor processor;

    void SetUp() override { setAllToDefaults (processor); }

    // Waits out the dirty guard so that the next change counts as an edit.
    void waitForGuard()
    {
        // Polls in 5 ms steps with no time limit.
        while (processor.getSlots().getDirtyGuard().isActive())
            juce::Thread::sleep (5);
    }

    void edit (const char* paramId, float value)
    {
        setRealValue (processor, paramId, value);
        // Setting the value only notes the change; the dirty flag is recomputed here.
        processor.processNotedParameterChanges();
    }

    // Slot index 0 is A and 1 is B.
    bool activeDirty() { return processor.getSlotInfo (processor.isStateA() ? 0 : 1).dirty; }
};

TEST_F (SlotFixture, SwitchingBeforeAnythingWasStoredChangesNothing)
{
    setRealValue (processor, ids::tol, 30.0f);
    // B holds nothing before the first prepare, so the switch keeps the live values. It returns
    // true when it switches and false when the slot is already active.
    EXPECT_TRUE (processor.switchToSlotB());
    EXPECT_FALSE (processor.isStateA());
    EXPECT_FLOAT_EQ (realValue (processor, ids::tol), 30.0f);
    EXPECT_FALSE (processor.switchToSlotB()) << "already on B";
}

TEST_F (SlotFixture, FirstPrepareFillsTheInactiveSlotOnce)
{
    setRealValue (processor, ids::tol, 30.0f);
    processor.prepareToPlay (48000.0, 256);
    setRealValue (processor, ids::tol, 60.0f);
    processor.prepareToPlay (44100.0, 256);

    juce::MemoryBlock b;
    ASSERT_TRUE (processor.getSlotSnapshot (1, b));
    // Only the first prepare copies into B, so B keeps tol 30 and not 60. Stored values read back
    // as text with one decimal.
    EXPECT_EQ (decodeSlotBlob (b).getChildWithProperty (tags::id, "tol")[tags::value].toString(), "30.0");
}

TEST_F (SlotFixture, SwitchingThereAndBackRestoresSettingsKeepsBypassAndLeavesBothClean)
{
    setRealValue (processor, ids::tol, 30.0f);
    processor.prepareToPlay (48000.0, 256);
    // Both baselines hold tol 30 and bassDrive 0, taken after prepare copied A into B.
    processor.captureBaseline (0);
    processor.captureBaseline (1);
    waitForGuard();

    ASSERT_TRUE (processor.switchToSlotB());
    edit (ids::tol, 55.0f);
    edit (ids::bassDrive, 20.0f);
    // Both edits fall inside the guard started by the switch, so B stays clean although it now
    // differs from its baseline.
    EXPECT_FALSE (activeDirty()) << "changes within the guard after a switch are not edits";
    waitForGuard();
    edit (ids::bassDrive, 21.0f);
    // 21 against the baseline's 0 is an edit, and the guard is over.
    EXPECT_TRUE (activeDirty());
    edit (ids::bassDrive, 20.0f);

    setRealValue (processor, ids::bypassOn, 1.0f);
    // Retaking B's baseline at tol 55 and bassDrive 20 makes B clean again; the bypass turned on
    // just before is not part of it.
    processor.captureBaseline (1);
    waitForGuard();

    ASSERT_TRUE (processor.switchToSlotA());
    // Flushes the changes the switch itself made to the parameters, so they are not left pending.
    processor.processNotedParameterChanges();
    EXPECT_FLOAT_EQ (realValue (processor, ids::tol), 30.0f);
    // A's snapshot came from before B's edits, so bassDrive is back at 0, while bypass stays on
    // across the switch.
    EXPECT_FLOAT_EQ (realValue (processor, ids::bassDrive), 0.0f);
    EXPECT_FLOAT_EQ (realValue (processor, ids::bypassOn), 1.0f);

    waitForGuard();
    ASSERT_TRUE (processor.switchToSlotB());
    EXPECT_FLOAT_EQ (realValue (processor, ids::tol), 55.0f);
    waitForGuard();
    ASSERT_TRUE (processor.switchToSlotA());
    processor.processNotedParameterChanges();

    EXPECT_FALSE (processor.getSlotInfo (0).dirty);
    EXPECT_FALSE (processor.getSlotInfo (1).dirty);
}

TEST_F (SlotFixture, CopyOntoTheInactiveSlotLeavesTheLiveSettings)
{
    processor.prepareToPlay (48000.0, 256);
    setRealValue (processor, ids::tol, 30.0f);
    processor.setSlotInfo (0, "User/One", false, true, std::vector<float> (17, 0.5f));

    // Copying onto the inactive slot takes A's record with it (key, baseline) but leaves the live
    // values alone.
    ASSERT_TRUE (processor.copySlot (0, 1));
    EXPECT_FLOAT_EQ (realValue (processor, ids::tol), 30.0f);
    EXPECT_EQ (processor.getPresetKey (1), "User/One");
    EXPECT_TRUE (processor.getSlotInfo (1).hasBaseline);
    // Copying a slot onto itself succeeds. Out-of-range indices clamp, so -4 and 9 act as a copy
    // from A to B.
    EXPECT_TRUE (processor.copySlot (1, 1));
    EXPECT_TRUE (processor.copySlot (-4, 9)) << "arguments clamp to A and B";
}

TEST_F (SlotFixture, CopyOntoTheActiveSlotMakesItLiveWithItsRecord)
{
    setRealValue (processor, ids::tol, 30.0f);
    processor.prepareToPlay (48000.0, 256);     // B holds tol 30
    processor.setSlotInfo (1, " User/Two ", true, true, { 0.1f, 2.0f, -1.0f });
    setRealValue (processor, ids::tol, 70.0f);
    setRealValue (processor, ids::bypassOn, 1.0f);

    // B is copied onto the active slot A, so B's stored tol 30 replaces the live 70, while bypass
    // stays on.
    ASSERT_TRUE (processor.copySlot (1, 0));
    EXPECT_FLOAT_EQ (realValue (processor, ids::tol), 30.0f);
    EXPECT_FLOAT_EQ (realValue (processor, ids::bypassOn), 1.0f);
    const auto a = processor.getSlotInfo (0);
    // The key was set with surrounding spaces and reads back without them. Baseline values outside
    // 0..1 read back clamped: 2 becomes 1 and -1 becomes 0.
    EXPECT_EQ (a.presetKey, "User/Two");
    EXPECT_TRUE (a.dirty);
    EXPECT_FLOAT_EQ (a.baseline[0], 0.1f);
    EXPECT_FLOAT_EQ (a.baseline[1], 1.0f);
    EXPECT_FLOAT_EQ (a.baseline[2], 0.0f);
}

TEST_F (SlotFixture, CopyFromAnEmptySlotFails)
{
    // No prepare has run, so B is empty and there is nothing to copy. Bytes that are not a slot
    // blob are refused as well.
    EXPECT_FALSE (processor.copySlot (1, 0));
    EXPECT_FALSE (processor.setSlotSnapshot (0, juce::MemoryBlock ("junk", 4)));
}

TEST_F (SlotFixture, ResetGivesBuiltInDefaultsExceptBypass)
{
    // These are real values, not normalised ones, so each parameter lands at 1 in its own unit.
    for (auto* paramId : ids::trackedIds)
        setRealValue (processor, paramId, 1.0f);
    setRealValue (processor, ids::bypassOn, 1.0f);
    processor.setPresetKey (0, "User/X");

    ASSERT_TRUE (processor.resetSlotToDefault (0));
    for (auto* paramId : ids::trackedIds)
    {
        auto* parameter = processor.parameters.getParameter (paramId);
        EXPECT_FLOAT_EQ (parameter->getValue(), parameter->getDefaultValue()) << paramId;
    }
    EXPECT_FLOAT_EQ (realValue (processor, ids::bypassOn), 1.0f);
    const auto a = processor.getSlotInfo (0);
    EXPECT_EQ (a.presetKey, "Factory/Default");
    EXPECT_FALSE (a.dirty);
    EXPECT_TRUE (a.hasBaseline);
    // Baselines hold normalised values: 0 dB on -24..24 is (0 + 24) / 48 = 0.5.
    EXPECT_FLOAT_EQ (a.baseline[0], 0.5f); // inputGain 0 dB on -24..24
}

TEST_F (SlotFixture, ClipboardCarriesASlotToAnotherInstance)
{
    // The clipboard is one instance for the whole process, so it is emptied first; otherwise a
    // value from another test could make paste succeed.
    StateClipboard::instance().store ({});
    EXPECT_FALSE (TolvarAudioProcessor::canPasteState());
    EXPECT_FALSE (processor.pasteStateFromClipboard (0));

    setRealValue (processor, ids::mainDriveQ, 12.0f);
    processor.captureBaseline (0);
    processor.setPresetKey (0, "User/Clip");
    ASSERT_TRUE (processor.copyStateToClipboard (0));
    EXPECT_TRUE (TolvarAudioProcessor::canPasteState());

    TolvarAudioProcessor other;
    setAllToDefaults (other);
    setRealValue (other, ids::bypassOn, 1.0f);
    // Pasting carries the snapshot, key and baseline into another processor, while that
    // processor's bypass stays on.
    ASSERT_TRUE (other.pasteStateFromClipboard (0));
    EXPECT_FLOAT_EQ (realValue (other, ids::mainDriveQ), 12.0f);
    EXPECT_FLOAT_EQ (realValue (other, ids::bypassOn), 1.0f);
    EXPECT_EQ (other.getSlotInfo (0).presetKey, "User/Clip");
    EXPECT_EQ (other.getSlotInfo (0).baseline, processor.getSlotInfo (0).baseline);
    EXPECT_TRUE (other.getSlotInfo (0).hasBaseline);

    // Pasting into the inactive slot stores the snapshot there instead of making it live.
    ASSERT_TRUE (other.pasteStateFromClipboard (1));
    juce::MemoryBlock b;
    ASSERT_TRUE (other.getSlotSnapshot (1, b));
    EXPECT_EQ (decodeSlotBlob (b).getChildWithProperty (tags::id, "mainDriveQ")[tags::value].toString(), "12.0");
}

TEST_F (SlotFixture, PastingDamagedValuesKeepsThoseParameters)
{
    setRealValue (processor, ids::outputGain, 3.0f);
    auto snapshot = takeSnapshot (processor.parameters);
    snapshot.getChildWithProperty (tags::id, "outputGain").setProperty (tags::value, "inf", nullptr);
    snapshot.getChildWithProperty (tags::id, "mainDriveQ").setProperty (tags::value, "nan", nullptr);
    snapshot.getChildWithProperty (tags::id, "tol").setProperty (tags::value, "7", nullptr);
    // Writes a damaged snapshot straight into the clipboard, beside an empty second member.
    StateClipboard::instance().store ({ encodeSlotBlob (snapshot), {} });

    // Pastes into the active slot, so the values must go live.
    ASSERT_TRUE (processor.pasteStateFromClipboard (processor.isStateA() ? 0 : 1));
    EXPECT_FLOAT_EQ (realValue (processor, ids::tol), 7.0f);
    EXPECT_FLOAT_EQ (realValue (processor, ids::outputGain), 3.0f);
    // Infinity and NaN leave those parameters as they were (3, and the default 50), while the good
    // tol 7 is applied.
    EXPECT_FLOAT_EQ (realValue (processor, ids::mainDriveQ), 50.0f);
    for (auto* paramId : ids::all)
        EXPECT_TRUE (std::isfinite (processor.parameters.getParameter (paramId)->getValue())) << paramId;
    // Empties the shared clipboard again so later tests start without it.
    StateClipboard::instance().store ({});
}

struct DirtyCase { const char* name; const char* paramId; float from; float to; bool dirty; };

class DirtyTracking : public SlotFixture, public ::testing::WithParamInterface<DirtyCase> {};

// The baseline is taken at `from`, the guard is waited out, then one edit goes to `to`, and a
// second edit returns to `from`, which must be clean again.
TEST_P (DirtyTracking, ComparesAtDisplayPrecision)
{
    const auto& c = GetParam();
    setRealValue (processor, c.paramId, c.from);
    processor.captureBaseline (0);
    waitForGuard();
    edit (c.paramId, c.to);
    EXPECT_EQ (activeDirty(), c.dirty) << c.name;

    edit (c.paramId, c.from);
    EXPECT_FALSE (activeDirty()) << c.name << ": back to the baseline is clean again";
}

// Gain is compared in hundredths: 0.004 rounds to 0.00, so it stays clean, while 0.01 is dirty.
// Frequency is compared in whole hertz: 50.2 and 49.8 both round to 50. Bypass never sets the
// flag.
INSTANTIATE_TEST_SUITE_P (Moves, DirtyTracking, ::testing::Values (
    DirtyCase { "gain_below_a_hundredth", ids::inputGain, 0.0f, 0.004f, false },
    DirtyCase { "gain_a_hundredth", ids::inputGain, 0.0f, 0.01f, true },
    DirtyCase { "frequency_within_a_hertz", ids::bassFrequency, 50.2f, 49.8f, false },
    DirtyCase { "frequency_a_hertz", ids::bassFrequency, 50.0f, 51.0f, true },
    DirtyCase { "limiter_mode", ids::clipMode, 0.0f, 2.0f, true },
    DirtyCase { "bypass_is_never_tracked", ids::bypassOn, 0.0f, 1.0f, false }));

TEST_F (SlotFixture, NoBaselineMeansClean)
{
    // The fixture captures no baseline, so no edit can make the slot dirty.
    edit (ids::tol, 90.0f);
    EXPECT_FALSE (activeDirty());
    // Asks for dirty without a baseline: the flag reads false, and the empty key reads as
    // "Factory/Default". A restored state, by contrast, keeps such a flag as stored.
    processor.setSlotInfo (0, {}, true, false, {});
    EXPECT_FALSE (processor.getSlotInfo (0).dirty);
    EXPECT_EQ (processor.getPresetKey (0), "Factory/Default");
}

TEST_F (SlotFixture, ChangesWithinTheGuardAfterALoadAreNotEdits)
{
    // A capture starts the guard just as a load does, so the immediate edit is not counted.
    processor.captureBaseline (0);
    edit (ids::tol, 90.0f);
    EXPECT_FALSE (activeDirty());
}
} // namespace
} // namespace tolvar
