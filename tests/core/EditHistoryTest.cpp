// Undo and redo of the user's edits in the processor: what a step is, one history per slot,
// exact values, names and dirty flags after each undo and redo, host automation and restores.

#include "core/TolvarAudioProcessor.h"

#include <gtest/gtest.h>

namespace tolvar
{
namespace
{
// Each test gets a fresh processor prepared at 48 kHz with 512-sample blocks. history is bound to
// that processor's own EditHistory when the fixture is built and stays valid for the whole test.
class EditHistoryFixture : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI juce;
    TolvarAudioProcessor processor;
    EditHistory& history = processor.getHistory();
    // 4,000,000,000 leaves 294,967,296 ms before a uint32 wraps to zero. Each drag below moves the
    // clock by 100 ms, so even the 250-drag test moves it by only 25,000 ms.
    juce::uint32 now = 4'000'000'000u; // near the wrap of the millisecond tick

    void SetUp() override
    {
        processor.prepareToPlay (48000.0, 512);
        // Handles whatever parameter changes the processor has noted so far, so each test starts
        // from a settled state.
        settle();
    }

    // Reads the stored normalised value and maps it back through the parameter's range, so tests
    // compare plain units such as Hz or percent.
    float real (const char* id) { auto* p = processor.parameters.getParameter (id); return p->convertFrom0to1 (p->getValue()); }
    // Sets a plain value the way a host does, with no beginEdit around it. Called alone it stands
    // for host automation, while drag and nudge wrap it in a gesture.
    void setReal (const char* id, float value)
    {
        auto* p = processor.parameters.getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (value));
    }

    // The user drags a control: one gesture, several values.
    void drag (const char* id, const char* label, std::initializer_list<float> values)
    {
        // The gesture opens on whichever slot is active at this moment, so after a slot switch the
        // same helper records into the other slot's history.
        history.beginEdit (processor.getSlots().activeSlot(), label, id, now);
        for (auto v : values)
            setReal (id, v);
        // The gesture closes 100 ms after it opened on the history's clock, and the clock stays
        // advanced for the next helper.
        history.endEdit (now += 100);
    }

    // A wheel step or arrow key: one value, merged with its neighbours.
    void nudge (const char* id, const char* label, float value, int afterMs)
    {
        // afterMs is the gap since the previous nudge, and begin and end share one stamp. In the
        // wheel test, gaps of 120 and 480 ms fall inside the merge window and 600 does not.
        now += (juce::uint32) afterMs;
        history.beginEdit (processor.getSlots().activeSlot(), label, id, now);
        setReal (id, value);
        history.endEdit (now);
    }

    // A preset loaded as the editor loads it: the values, then the key and the baseline.
    void loadPreset (const juce::String& key)
    {
        const auto slot = processor.getSlots().activeSlot();
        // The label keeps only the text after the last slash, so "Factory/Kick Drum Huge" becomes
        // "load Kick Drum Huge". If the load fails, ASSERT_TRUE leaves only the lambda and marks
        // the test failed.
        history.record (slot, "load " + key.fromLastOccurrenceOf ("/", false, false), now += 100, [&] {
            ASSERT_TRUE (processor.library.loadPresetFile (processor.library.resolveKey (key), BypassOnLoad::keep));
            processor.setPresetKey (slot, key);
            processor.captureBaseline (slot);
        });
        settle();
    }

    void settle() { processor.processNotedParameterChanges(); }
    // Recomputed now, whatever guard window a load left open.
    bool dirty()
    {
        processor.updateDirty (processor.getSlots().activeSlot());
        return processor.getSlotInfo (processor.getSlots().activeSlot()).dirty;
    }
    juce::String key() { return processor.getPresetKey (processor.getSlots().activeSlot()); }
};

TEST_F (EditHistoryFixture, ADragIsOneStepUndoneAndRedoneExactly)
{
    // start is taken before the drag so the undo can be checked with exact equality rather than a
    // tolerance.
    const auto start = real (ids::bassFrequency);
    drag (ids::bassFrequency, "FREQ LOW", { 61.0f, 73.0f, 88.0f });
    EXPECT_TRUE (history.canUndo());
    EXPECT_EQ (history.undoLabel(), "FREQ LOW");
    EXPECT_FALSE (history.canRedo());

    EXPECT_TRUE (history.undo());
    EXPECT_EQ (real (ids::bassFrequency), start);
    EXPECT_EQ (history.redoLabel(), "FREQ LOW");
    EXPECT_FALSE (history.canUndo());

    EXPECT_TRUE (history.redo());
    EXPECT_FLOAT_EQ (real (ids::bassFrequency), 88.0f);
    EXPECT_FALSE (history.redo()) << "nothing left to redo";
}

TEST_F (EditHistoryFixture, WheelStepsOfOneControlWithinHalfASecondAreOneStep)
{
    const auto start = real (ids::bassDrive);
    nudge (ids::bassDrive, "LOW DRIVE", 10.0f, 0);
    nudge (ids::bassDrive, "LOW DRIVE", 20.0f, 120);
    nudge (ids::bassDrive, "LOW DRIVE", 30.0f, 480);
    nudge (ids::bassDrive, "LOW DRIVE", 40.0f, 600); // a pause: a new step
    nudge (ids::tol, "GRIT", 50.0f, 100);            // another control: a new step

    // Undo order traced: GRIT comes back first. The lone 40 step follows, returning drive to 30.
    // Then the merged 10, 20 and 30 steps return it to start, after which nothing is left to undo.
    ASSERT_TRUE (history.undo());
    EXPECT_EQ (history.redoLabel(), "GRIT");
    ASSERT_TRUE (history.undo());
    EXPECT_FLOAT_EQ (real (ids::bassDrive), 30.0f);
    ASSERT_TRUE (history.undo());
    EXPECT_EQ (real (ids::bassDrive), start);
    EXPECT_FALSE (history.canUndo());
}

TEST_F (EditHistoryFixture, AnEditThatChangesNothingIsNoStep)
{
    const auto start = real (ids::bassFrequency);
    drag (ids::bassFrequency, "FREQ LOW", { start });
    EXPECT_FALSE (history.canUndo()) << "a click that left the value as it was";
    // The values passed on the way do not count: the test expects no step when the value at
    // endEdit equals the value at beginEdit.
    drag (ids::bassFrequency, "FREQ LOW", { 70.0f, 110.0f, start });
    EXPECT_FALSE (history.canUndo()) << "a drag that came back to where it began";
    drag (ids::bassFrequency, "FREQ LOW", { 70.0f });
    EXPECT_TRUE (history.canUndo());
}

// Dirty tracking stays exact: back at the loaded preset's values the marker goes, redo brings it.
TEST_F (EditHistoryFixture, UndoAndRedoKeepTheDirtyMarkerExact)
{
    // The load is itself a recorded step and captures the baseline, so dirty compares later values
    // with this preset's.
    loadPreset ("Factory/Kick Drum Huge");
    EXPECT_FALSE (dirty());
    drag (ids::bassDrive, "LOW DRIVE", { 12.0f });
    EXPECT_TRUE (dirty());
    // Undo puts drive back to the loaded value, which equals the baseline, so the marker clears.
    // Redo moves it away again.
    history.undo();
    EXPECT_FALSE (dirty());
    history.redo();
    EXPECT_TRUE (dirty());
}

TEST_F (EditHistoryFixture, UndoingAPresetLoadBringsBackThePreviousPresetWhole)
{
    loadPreset ("Factory/Live Bass Crunchy");
    drag (ids::mainDriveFrequency, "FREQ HI", { 2500.0f });
    ASSERT_TRUE (dirty());
    // Holds the slot's info while the first preset is edited, including its baseline, for
    // comparison after the load is undone.
    const auto before = processor.getSlotInfo (processor.getSlots().activeSlot());
    const auto freqHi = real (ids::mainDriveFrequency);

    loadPreset ("Factory/Kick Drum Huge");
    EXPECT_EQ (history.undoLabel(), "load Kick Drum Huge");
    EXPECT_EQ (key(), "Factory/Kick Drum Huge");

    history.undo();
    EXPECT_EQ (key(), "Factory/Live Bass Crunchy");
    EXPECT_EQ (real (ids::mainDriveFrequency), freqHi);
    // Undoing the load restores the old baseline as well as the values and key, so dirty again
    // compares with Live Bass Crunchy and reports that preset's edit.
    EXPECT_EQ (processor.getSlotBaseline (processor.getSlots().activeSlot()), before.baseline);
    EXPECT_TRUE (dirty()) << "the previous preset was edited";

    history.redo();
    EXPECT_EQ (key(), "Factory/Kick Drum Huge");
    EXPECT_FALSE (dirty());
}

TEST_F (EditHistoryFixture, EachSlotHasItsOwnHistory)
{
    const auto aStart = real (ids::tol);
    drag (ids::tol, "GRIT", { 33.0f });
    // After the switch, history answers for slot B. Slot A's GRIT step stays stored and reappears
    // after switching back.
    ASSERT_TRUE (processor.switchToSlotB());
    EXPECT_FALSE (history.canUndo()) << "B has nothing yet";
    const auto bStart = real (ids::mainDriveQ);
    drag (ids::mainDriveQ, "WIDTH", { 77.0f });

    EXPECT_EQ (history.undoLabel(), "WIDTH");
    history.undo();
    EXPECT_EQ (real (ids::mainDriveQ), bStart);
    EXPECT_FALSE (history.canUndo());

    ASSERT_TRUE (processor.switchToSlotA());
    EXPECT_EQ (history.undoLabel(), "GRIT") << "switching kept A's history";
    history.undo();
    EXPECT_EQ (real (ids::tol), aStart);

    ASSERT_TRUE (processor.switchToSlotB());
    EXPECT_EQ (real (ids::mainDriveQ), bStart) << "undo in A never touched B";
    EXPECT_EQ (history.redoLabel(), "WIDTH") << "and B's redo is still there";
}

TEST_F (EditHistoryFixture, HostAutomationIsNoStepAndUndoLeavesItAlone)
{
    drag (ids::bassFrequency, "FREQ LOW", { 90.0f });
    setReal (ids::mainDriveQ, 12.0f); // the host automates another parameter, without a gesture
    setReal (ids::bassFrequency, 95.0f);
    EXPECT_EQ (history.undoLabel(), "FREQ LOW");

    // FREQ LOW's undo sets the frequency back to its value before the drag, overwriting the later
    // 95. mainDriveQ was never part of a step and keeps 12.
    history.undo();
    EXPECT_FLOAT_EQ (real (ids::mainDriveQ), 12.0f) << "automation stays";
    EXPECT_NE (real (ids::bassFrequency), 95.0f);
}

TEST_F (EditHistoryFixture, AHostRestoreClearsBothHistories)
{
    juce::MemoryBlock state;
    // The state is captured before any edit, so restoring it also takes back the edits made below.
    processor.getStateInformation (state);
    drag (ids::tol, "GRIT", { 10.0f });
    processor.switchToSlotB();
    drag (ids::tol, "GRIT", { 20.0f });
    // B is left with one redo and A with one undo, so both kinds of entry exist before the
    // restore.
    history.undo();
    ASSERT_TRUE (history.canRedo());

    // Hosts restore on a thread of their own choosing.
    std::thread ([&] { processor.setStateInformation (state.getData(), (int) state.getSize()); }).join();
    EXPECT_FALSE (history.canUndo());
    EXPECT_FALSE (history.canRedo());
    // A's undo is gone as well, so the restore cleared every slot's history, not only the active
    // one.
    processor.switchToSlotA();
    EXPECT_FALSE (history.canUndo());

    processor.setStateInformation ("junk", 4); // nothing restored: nothing forgotten either
    drag (ids::tol, "GRIT", { 30.0f });
    processor.setStateInformation ("junk", 4);
    EXPECT_TRUE (history.canUndo());
}

TEST_F (EditHistoryFixture, TuningAndHqAreStepsOfTheActiveSlot)
{
    // Slot 0 is the active slot A here. Both steps go to its history and come back in reverse
    // order: HQ first, then grit drive back to 100.
    history.record (0, "GRIT DRIVE", now, [&] { processor.settings.setGritDrive (250.0f); });
    history.record (0, "HQ", now, [&] { processor.settings.hq = true; });
    history.undo();
    EXPECT_FALSE (processor.settings.hq.load());
    history.undo();
    EXPECT_EQ (processor.settings.snapshot().grit.drive, 100.0f);
    history.redo();
    EXPECT_EQ (processor.settings.snapshot().grit.drive, 250.0f);
}

// A copy onto the other slot is a step of that slot: undone there, never from the active one.
TEST_F (EditHistoryFixture, ACopyOntoTheOtherSlotIsThatSlotsStep)
{
    processor.switchToSlotB();
    const auto bWidth = real (ids::mainDriveQ);
    processor.switchToSlotA();
    // Set outside a gesture, so A gets no step from it.
    setReal (ids::mainDriveQ, 91.0f);
    // Recorded into slot 1 while A is active. The lambda runs the copy at once, and the step lands
    // only in B's history.
    history.record (1, "copy A to B", now, [&] { ASSERT_TRUE (processor.copySlot (0, 1)); });
    EXPECT_FALSE (history.canUndo()) << "A did not change";

    processor.switchToSlotB();
    EXPECT_FLOAT_EQ (real (ids::mainDriveQ), 91.0f);
    EXPECT_EQ (history.undoLabel(), "copy A to B");
    history.undo();
    EXPECT_EQ (real (ids::mainDriveQ), bWidth);
}

// Hosts record undo and redo like the user's own edits: one gesture per parameter changed.
TEST_F (EditHistoryFixture, UndoSetsParametersInsideGestures)
{
    // Counts gesture starts and ends, and whether each value change arrives between them. inside
    // flips on every start and end.
    struct Gestures : juce::AudioProcessorParameter::Listener
    {
        int begins = 0, ends = 0, changesInside = 0, changesOutside = 0;
        bool inside = false;
        void parameterValueChanged (int, float) override { ++(inside ? changesInside : changesOutside); }
        void parameterGestureChanged (int, bool starting) override { inside = starting; ++(starting ? begins : ends); }
    } gestures;

    drag (ids::bassFrequency, "FREQ LOW", { 70.0f });
    auto* freqLow = processor.parameters.getParameter (ids::bassFrequency);
    // Attached after the drag, so only undo and redo are counted. Each is expected to open one
    // gesture, set the value once and close it.
    freqLow->addListener (&gestures);
    history.undo();
    history.redo();
    freqLow->removeListener (&gestures);

    EXPECT_EQ (gestures.begins, 2);
    EXPECT_EQ (gestures.ends, 2);
    EXPECT_EQ (gestures.changesInside, 2);
    EXPECT_EQ (gestures.changesOutside, 0);
}

TEST_F (EditHistoryFixture, KeepsTheLatest200StepsPerSlot)
{
    // Alternating two controls with values from 1 to 90 makes every drag change its parameter: tol
    // gets 1, 3, 5… and mainDriveQ gets 2, 4, 6…. So all 250 drags are real steps.
    for (int i = 0; i < 250; ++i)
        drag (i % 2 == 0 ? ids::tol : ids::mainDriveQ, "STEP", { (float) (i % 90) + 1.0f });
    int undone = 0;
    while (history.undo())
        ++undone;
    // With 250 steps recorded, undo succeeds exactly maxSteps times and then returns false.
    EXPECT_EQ (undone, (int) SlotHistory::maxSteps);
}
} // namespace
} // namespace tolvar
