// How host automation, often from the audio thread, reaches what the editor shows, and the overlays.

#include "editor/EditorTestSupport.h"

#include "widgets/EphemeralOverlay.h"

#include <thread>

#if __has_include("support/AllocationCounter.h")
 #include "support/AllocationCounter.h"
 // Defined only when the allocation counter header exists, and it gates the allocation and lock
 // test below.
 #define TOLVAR_HAVE_ALLOCATION_COUNTER 1
#endif

namespace tolvar
{
namespace
{
class EditorRefresh : public test::EditorFixture
{
protected:
    EphemeralOverlay& overlay (const juce::String& id)
    {
        // A std::function is used so the lambda can call itself, as it captures itself by
        // reference. It searches depth first and returns at the first child whose ID matches. If
        // that child is not an EphemeralOverlay, dynamic_cast gives null and the search goes on in
        // the parent's remaining children.
        std::function<EphemeralOverlay* (juce::Component&)> search = [&] (juce::Component& root) -> EphemeralOverlay* {
            for (auto* child : root.getChildren())
            {
                if (child->getComponentID() == id)
                    return dynamic_cast<EphemeralOverlay*> (child);
                if (auto* found = search (*child))
                    return found;
            }
            return nullptr;
        };
        auto* found = search (*editor);
        // Throws instead of returning null, so a missing overlay fails the test rather than being
        // dereferenced.
        if (found == nullptr)
            throw std::runtime_error (("no overlay " + id).toStdString());
        return *found;
    }

    // Sets parameters the way a host automates them: on a thread of its own.
    void automateOnAnotherThread (std::function<void()> automation)
    {
        // The thread is joined at once: the automation runs off the message thread, but the test
        // goes on only after it ends.
        std::thread audio (std::move (automation));
        audio.join();
    }

    void setNormalised (const char* id, float value) { processor.parameters.getParameter (id)->setValueNotifyingHost (value); }

    static void runFor (EphemeralOverlay& o, int milliseconds)
    {
        // Steps the overlay by hand, one tick per EphemeralOverlay::tickMs, instead of waiting on
        // a real timer. It stops early once the overlay's timer stops.
        for (int t = 0; t < milliseconds && o.isTimerRunning(); t += EphemeralOverlay::tickMs)
            o.step();
    }
};

TEST_F (EditorRefresh, AutomationFromAnotherThreadReachesEveryButtonAndTheOverlay)
{
    // Even while a slot switch holds back the dirty mirroring.
    test::click (button ("SLOT B"));
    automateOnAnotherThread ([this] {
        setNormalised (ids::clipMode, 1.0f);
        setNormalised (ids::trafoOn, 0.0f);
        setNormalised (ids::wetPolarity, 1.0f);
        setNormalised (ids::bypassOn, 1.0f);
    });

    // Nothing is touched on the audio thread; the next pick-up on the message thread shows it all.
    EXPECT_EQ (button ("LIMITER MODE").getButtonText(), "OFF");
    EXPECT_FALSE (overlay ("bypassOverlay").isVisible());
    // Twice the pick-up interval plus a margin, so at least one pick-up has run.
    settle (2 * timing::parameterPickUpMs + 20);

    EXPECT_EQ (button ("LIMITER MODE").getButtonText(), "AGGRO");
    EXPECT_EQ (button ("POLARITY").getButtonText(), "PH 180");
    // The hover colour is kept as an int64 in the properties, then cast back to uint32 for the
    // compare.
    EXPECT_EQ ((juce::uint32) (juce::int64) button ("TRAFO").getProperties()["hoverARGB"], 0xff4c4c4cu);
    EXPECT_TRUE (button ("BYP").getToggleState());
    EXPECT_TRUE (overlay ("bypassOverlay").isVisible());
}

#if TOLVAR_HAVE_ALLOCATION_COUNTER
// The editor's listener runs on the audio thread under automation: it takes no lock and allocates
// nothing, for every parameter.
TEST_F (EditorRefresh, ListenerPathNeitherAllocatesNorLocks)
{
    // Calls the editor's listener interface directly, as the parameter tree would from the audio
    // thread.
    auto& listener = static_cast<juce::AudioProcessorValueTreeState::Listener&> (*editor);
    // Lock counting may not work everywhere, so the lock check runs only where it does.
    const auto locksCounted = testing::mutexLockCountingWorks();
    // -1 stays if the lambda never stores a result, and the checks below then fail.
    long allocations = -1, locks = -1;

    automateOnAnotherThread ([&] {
        // The strings are built before the counter exists, so their own allocations are not
        // counted.
        const juce::String ids[] { ids::bypassOn, ids::inputGain, ids::outputGain, ids::headroom, ids::trafoOn,
                                   ids::wetPolarity, ids::msDelayForPhase, ids::globalMix, ids::clipMode,
                                   ids::bassFrequency, ids::bassAmplitude, ids::bassDrive, ids::bassDriveAmount,
                                   ids::tol, ids::mainDriveFrequency, ids::mainDriveQ, ids::mainDriveSaturation,
                                   ids::mainDriveAmount };
        const testing::ScopedAllocationCounter counter;
        for (int round = 0; round < 50; ++round)
            for (const auto& id : ids)
                listener.parameterChanged (id, (float) (round % 2));
        allocations = counter.allocations();
        locks = counter.mutexLocks();
    });

    EXPECT_EQ (allocations, 0);
    if (locksCounted)
    {
        EXPECT_EQ (locks, 0);
    }
    // What the listener noted reaches the display on the message thread.
    editor->pickUpParameterChanges();
    EXPECT_TRUE (overlay ("bypassOverlay").isVisible());
}
#endif

TEST_F (EditorRefresh, TwoBypassTogglesInOneCycleEndInTheFinalStateWithoutFades)
{
    auto& dim = overlay ("bypassOverlay");
    // On then off before a single pick-up: the final state is off, so nothing shows and no fade
    // starts.
    automateOnAnotherThread ([this] {
        setNormalised (ids::bypassOn, 1.0f);
        setNormalised (ids::bypassOn, 0.0f);
    });
    editor->pickUpParameterChanges();
    EXPECT_FALSE (dim.isVisible());
    EXPECT_FALSE (dim.isTimerRunning());

    // Three toggles end on: the overlay shows and fades up to 0.8.
    automateOnAnotherThread ([this] {
        setNormalised (ids::bypassOn, 1.0f);
        setNormalised (ids::bypassOn, 0.0f);
        setNormalised (ids::bypassOn, 1.0f);
    });
    editor->pickUpParameterChanges();
    EXPECT_TRUE (dim.isVisible());
    runFor (dim, 200);
    EXPECT_NEAR (dim.getAlpha(), 0.8f, 1e-4f);
}

TEST_F (EditorRefresh, BypassRisesFromWhereAFadeOutLeftIt)
{
    auto& dim = overlay ("bypassOverlay");
    setNormalised (ids::bypassOn, 1.0f);
    editor->pickUpParameterChanges();
    runFor (dim, 200);
    ASSERT_NEAR (dim.getAlpha(), 0.8f, 1e-4f);

    setNormalised (ids::bypassOn, 0.0f);
    editor->pickUpParameterChanges();
    // After 64 ms of fading down, alpha must lie strictly between 0.1 and 0.7.
    runFor (dim, 64); // part of the way down
    const auto partWay = dim.getAlpha();
    ASSERT_GT (partWay, 0.1f);
    ASSERT_LT (partWay, 0.7f);

    setNormalised (ids::bypassOn, 1.0f);
    editor->pickUpParameterChanges();
    // One tick after bypass comes back on: alpha must be above where the fade out stopped and
    // still below 0.8.
    dim.step();
    EXPECT_GT (dim.getAlpha(), partWay) << "rises from where it was, not from 0";
    EXPECT_LT (dim.getAlpha(), 0.8f);
    runFor (dim, 200);
    EXPECT_NEAR (dim.getAlpha(), 0.8f, 1e-4f);
}

TEST_F (EditorRefresh, BypassOffWhileHiddenHidesAtOnce)
{
    auto& dim = overlay ("bypassOverlay");
    setNormalised (ids::bypassOn, 1.0f);
    editor->pickUpParameterChanges();
    setNormalised (ids::bypassOn, 0.0f);
    editor->pickUpParameterChanges(); // still at alpha 0: nothing to fade
    EXPECT_FALSE (dim.isVisible());
    EXPECT_FALSE (dim.isTimerRunning());
    EXPECT_EQ (dim.getAlpha(), 0.0f);
}

TEST_F (EditorRefresh, BypassedAtOpeningShowsTheDimmingAtOnce)
{
    setNormalised (ids::bypassOn, 1.0f);
    // A fresh editor opened while bypassed starts at full dimming with no fade running.
    openEditor();
    auto& dim = overlay ("bypassOverlay");
    EXPECT_TRUE (dim.isVisible());
    EXPECT_FLOAT_EQ (dim.getAlpha(), 0.8f);
    EXPECT_FALSE (dim.isTimerRunning());
}

// Opened bypassed, the editor looks as it does when bypass is switched on while it is open: the
// dimming lies over everything below the top bar, the meter's LEDs included.
TEST_F (EditorRefresh, OpenedBypassedLooksAsWhenBypassIsSwitchedOnWhileOpen)
{
    setNormalised (ids::bypassOn, 1.0f);
    editor->pickUpParameterChanges();
    // 400 ms ends the fade before the snapshot, so it can match the opened editor's still image.
    runFor (overlay ("bypassOverlay"), 400);
    const auto switchedOn = editor->createComponentSnapshot (editor->getLocalBounds());

    openEditor();
    const auto openedBypassed = editor->createComponentSnapshot (editor->getLocalBounds());

    auto& surface = editor->getSurface();
    // A higher child index means the overlay is painted above the output meter.
    EXPECT_GT (surface.getIndexOfChildComponent (&overlay ("bypassOverlay")),
               surface.getIndexOfChildComponent (&find ("OUTPUT LEVEL")));

    // Counts every pixel that differs; the two snapshots must match exactly.
    int differing = 0;
    for (int y = 0; y < switchedOn.getHeight(); ++y)
        for (int x = 0; x < switchedOn.getWidth(); ++x)
            differing += switchedOn.getPixelAt (x, y) != openedBypassed.getPixelAt (x, y) ? 1 : 0;
    EXPECT_EQ (differing, 0);
}

TEST_F (EditorRefresh, TheOneButtonFlashMovesToTheLastClickedButton)
{
    test::click (button ("ADVANCED"));
    auto& flash = overlay ("buttonFlashOverlay");
    test::click (button ("TRAFO")); // inside the advanced panel
    // The flash is moved into the clicked button's parent, and its bounds are given in that
    // parent's coordinates.
    EXPECT_EQ (flash.getParentComponent(), &find ("ADVANCED PANEL"));
    EXPECT_EQ (flash.getBounds(), button ("TRAFO").getBounds());

    test::click (button ("BYP"));
    EXPECT_EQ (flash.getParentComponent(), &editor->getSurface());
    EXPECT_EQ (flash.getBounds(), button ("BYP").getBounds());
    EXPECT_EQ (flash.getPulsesLeft(), 1);
    // A new click restarts the flash with a single pulse from alpha 0.
    EXPECT_EQ (flash.getAlpha(), 0.0f) << "restarted from transparent";

    // 48 ms into the pulse, alpha must lie in (0.3, 0.4].
    runFor (flash, 48);
    EXPECT_GT (flash.getAlpha(), 0.3f);
    EXPECT_LE (flash.getAlpha(), 0.4f);
    runFor (flash, 400);
    EXPECT_FALSE (flash.isVisible());
}

TEST_F (EditorRefresh, CopyFlashesTheDestinationTwice)
{
    // The copy command flashes the other slot's button, slot B here, with two pulses.
    editor->handleCommandMessage (commands::cmdCopySlotToOther);
    auto& flash = overlay ("buttonFlashOverlay");
    EXPECT_TRUE (flash.isVisible());
    EXPECT_EQ (flash.getBounds(), button ("SLOT B").getBounds());
    EXPECT_EQ (flash.getPulsesLeft(), 2);
    runFor (flash, 400);
    // After 400 ms the first pulse is over, but the second keeps the flash visible.
    EXPECT_TRUE (flash.isVisible()) << "the second pulse";
    runFor (flash, 400);
    EXPECT_FALSE (flash.isVisible());
}

TEST_F (EditorRefresh, ChangesWithin60MsOfASlotClickAreNotMarkedTheNextOneIs)
{
    clock.advance (1000);
    settle (250);
    test::click (button ("SLOT B"));
    settle (250); // past the processor's own guard, still inside the editor's window
    // 30 ms after the click lies inside the editor's 60 ms window. The processor marks slot B
    // dirty, but the editor must not show the " *".
    clock.advance (30);
    test::setReal (processor, ids::headroom, 0.9f);
    processor.processNotedParameterChanges();
    EXPECT_TRUE (processor.getSlotInfo (1).dirty);
    editor->pickUpParameterChanges();
    EXPECT_EQ (presetText(), " Default ") << "inside the window a parameter change is not mirrored";

    // 70 ms after the click is past the window, so this change shows the " *".
    clock.advance (40);
    test::setReal (processor, ids::headroom, 0.85f);
    settle();
    EXPECT_EQ (presetText(), " Default * ");
}

TEST_F (EditorRefresh, PresetDisplayFlashesWhenAPresetLoads)
{
    auto& flash = overlay ("presetFlashOverlay");
    EXPECT_FALSE (flash.isVisible());
    editor->loadPresetByKey ("Factory/Piano Pushing Pianos");
    EXPECT_TRUE (flash.isVisible());
    // The flash lies over the preset display button and is near 0.4 alpha at 48 ms. It is gone by
    // 548 ms.
    EXPECT_EQ (flash.getBounds(), button ("PRESET").getBounds());
    runFor (flash, 48);
    EXPECT_NEAR (flash.getAlpha(), 0.4f, 0.05f);
    runFor (flash, 500);
    EXPECT_FALSE (flash.isVisible());
}
} // namespace
} // namespace tolvar
