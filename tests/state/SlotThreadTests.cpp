#include "StateTestHelpers.h"

#include "state/SlotBlob.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

#if __has_include("support/AllocationCounter.h")
 #include "support/AllocationCounter.h"
 #define TOLVAR_HAVE_ALLOCATION_COUNTER 1
#endif

namespace tolvar
{
namespace
{
using namespace tolvar::testing;

// How a host automates a parameter from its audio thread: set the value, tell the listeners.
void automate (juce::RangedAudioParameter& parameter, float normalised)
{
    parameter.setValue (normalised);
    parameter.sendValueChangedMessageToListeners (normalised);
}

// The host saves and restores on its own thread while audio runs under automation and the
// editor switches, copies, pastes and resets slots on the message thread. Run under
// ThreadSanitizer (build-tsan) this shows the slot state is guarded; in any build it shows no
// session mixes both slots or loses one.
TEST (SlotThreads, HostStateAudioAutomationAndEditorOperationsRunTogether)
{
    TolvarAudioProcessor processor;
    processor.prepareToPlay (48000.0, 64);
    processor.captureBaseline (0);

    std::atomic<bool> running { true };
    auto* gain = processor.parameters.getParameter (ids::inputGain);
    auto* drive = processor.parameters.getParameter (ids::bassDrive);

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 64);
        juce::MidiBuffer midi;
        for (int i = 0; running.load(); ++i)
        {
            buffer.clear();
            automate (*gain, (float) (i % 100) / 100.0f);
            automate (*drive, (float) (i % 37) / 37.0f);
            processor.processBlock (buffer, midi);
        }
    });

    std::thread host ([&]
    {
        while (running.load())
        {
            juce::MemoryBlock blob;
            processor.getStateInformation (blob);
            processor.setStateInformation (blob.getData(), (int) blob.getSize());
        }
    });

    for (int i = 0; i < 300; ++i)
    {
        (i % 2 == 0) ? processor.switchToSlotB() : processor.switchToSlotA();
        processor.copySlot (i % 2, 1 - i % 2);
        processor.copyStateToClipboard (i % 2);
        processor.pasteStateFromClipboard (1 - i % 2);
        if (i % 50 == 0)
            processor.resetSlotToDefault (i % 2);
        processor.captureBaselineIfMissing (i % 2);
        processor.processNotedParameterChanges();
    }

    running = false;
    audio.join();
    host.join();

    for (int slot : { 0, 1 })
    {
        juce::MemoryBlock block;
        EXPECT_TRUE (processor.getSlotSnapshot (slot, block)) << slot;
    }
    for (auto* parameter : processor.getParameters())
        EXPECT_TRUE (std::isfinite (parameter->getValue()));
}

#if TOLVAR_HAVE_ALLOCATION_COUNTER
// Automation on the audio thread reaches the processor's parameter listener; that path must
// neither allocate nor wait for the slot lock that the message thread or the host may hold.
TEST (SlotThreads, ListenerPathUnderAutomationNeitherAllocatesNorLocks)
{
    TolvarAudioProcessor processor;
    processor.prepareToPlay (48000.0, 64);
    processor.captureBaseline (0);
    while (processor.getSlots().getDirtyGuard().isActive())
        juce::Thread::sleep (5);

    const auto locksAreCounted = mutexLockCountingWorks();
    {
        const ScopedAllocationCounter counter;
        processor.getSlots().noteParameterChange();
        EXPECT_EQ (counter.allocations(), 0);
        if (locksAreCounted)
        {
            EXPECT_EQ (counter.mutexLocks(), 0);
        }
    }

    auto* gain = processor.parameters.getParameter (ids::inputGain);
    auto* mode = processor.parameters.getParameter (ids::clipMode);
    juce::AudioBuffer<float> buffer (2, 64);
    juce::MidiBuffer midi;
    long allocations = -1;
    juce::WaitableEvent finished;

    // The slot lock is held elsewhere the whole time: an audio path that took it would stall.
    std::thread audio;
    {
        const juce::ScopedLock held (processor.getSlots().lockForTesting());
        audio = std::thread ([&]
        {
            const ScopedAllocationCounter counter;
            for (int i = 0; i < 200; ++i)
            {
                automate (*gain, (float) (i % 100) / 100.0f);
                automate (*mode, (float) (i % 3) / 2.0f);
                processor.processBlock (buffer, midi);
            }
            allocations = counter.allocations();
            finished.signal();
        });
        EXPECT_TRUE (finished.wait (20000)) << "the audio thread waited for the slot lock";
    }
    audio.join();

    EXPECT_EQ (allocations, 0);
    processor.processNotedParameterChanges();
    EXPECT_TRUE (processor.getSlotInfo (0).dirty) << "the noted change is recomputed on the message thread";
}
#endif
} // namespace
} // namespace tolvar
