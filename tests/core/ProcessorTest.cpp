/*
 * Tests the processor as a host sees it: which bus layouts it takes, what it answers about itself,
 * and in which wrapper bypass is the host bypass. It also covers how it behaves in any order of
 * prepare, process and release calls. Blocks are compared sample for sample with a processor
 * freshly prepared at the same rate. Further tests cover the MATCH gain it publishes, its minimum
 * block size, the callback lock taken by prepare, and state-change notifications. Those
 * notifications are coalesced onto the message thread and dropped by releaseResources.
 */
#include "core/ParameterIds.h"
#include "core/TolvarAudioProcessor.h"

#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace tolvar
{
namespace
{
using Set = juce::AudioChannelSet;

// Builds a layout of one input bus and one output bus for the layout check.
juce::AudioProcessor::BusesLayout layout (const Set& in, const Set& out)
{
    juce::AudioProcessor::BusesLayout l;
    l.inputBuses.add (in);
    l.outputBuses.add (out);
    return l;
}

class ProcessorTest : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI juce;
    TolvarAudioProcessor processor;
};

TEST_F (ProcessorTest, AcceptsOnlyMatchingMonoOrStereoLayouts)
{
    struct Case
    {
        Set in, out;
        bool accepted;
    };
    // Only equal mono or stereo on both sides is expected to pass. Mismatched sides, multichannel
    // sets and a disabled input are refused.
    const Case cases[] {
        { Set::mono(), Set::mono(), true },
        { Set::stereo(), Set::stereo(), true },
        { Set::mono(), Set::stereo(), false },
        { Set::stereo(), Set::mono(), false },
        { Set::quadraphonic(), Set::quadraphonic(), false },
        { Set::create5point1(), Set::create5point1(), false },
        { Set::disabled(), Set::stereo(), false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (processor.checkBusesLayoutSupported (layout (c.in, c.out)), c.accepted)
            << c.in.getDescription() << " -> " << c.out.getDescription();
}

TEST_F (ProcessorTest, DefaultBusesAreStereoInAndOut)
{
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getTotalNumInputChannels(), 2);
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 2);
}

TEST_F (ProcessorTest, HostAnswers)
{
    EXPECT_EQ (processor.getName(), "Tolvar");
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "Tolvar");
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_FALSE (processor.supportsDoublePrecisionProcessing());
    EXPECT_EQ (processor.getBypassParameter(), nullptr) << "outside VST3 bypass is an ordinary parameter";
    EXPECT_EQ (processor.getLatencySamples(), 0);
}

TEST_F (ProcessorTest, MetersStartSilent)
{
    // Both meters start at −100 dB, the level used for silence, and no update has been published
    // before any block.
    EXPECT_EQ (processor.meters.levelDb[0].load(), -100.0f);
    EXPECT_EQ (processor.meters.levelDb[1].load(), -100.0f);
    EXPECT_EQ (processor.meters.updateCount.load(), 0);
}

TEST (ProcessorBypass, IsTheHostBypassOnlyInVst3)
{
    juce::ScopedJuceInitialiser_GUI juce;
    using Type = juce::AudioProcessor::WrapperType;
    for (const auto type : { Type::wrapperType_VST3, Type::wrapperType_LV2, Type::wrapperType_Standalone, Type::wrapperType_Undefined })
    {
        // The type applies to the next processor constructed, so it is reset to Undefined right
        // after, and later processors in this loop and in other tests start from the default.
        juce::AudioProcessor::setTypeOfNextNewPlugin (type);
        TolvarAudioProcessor processor;
        juce::AudioProcessor::setTypeOfNextNewPlugin (Type::wrapperType_Undefined);

        const auto* expected = type == Type::wrapperType_VST3 ? processor.parameters.getParameter ("bypassOn") : nullptr;
        EXPECT_EQ (processor.getBypassParameter(), expected) << juce::AudioProcessor::getWrapperTypeDescription (type);
        // Eighteen in every wrapper: bypassOn stays in the list even where it is not the host
        // bypass.
        EXPECT_EQ (processor.getParameters().size(), 18);
    }
}

//==============================================================================
// Blocks in every order of host calls are processed, never passed through: the processor is
// compared with one that was prepared for the rate in question right before the same blocks.
struct Blocks
{
    // Two channels of a 0.3-amplitude sine at 0.021 radians per sample, the right one shifted by
    // 50 samples. Every run reads from this same signal.
    juce::AudioBuffer<float> signal { 2, 4096 };
    juce::MidiBuffer midi;

    Blocks()
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < signal.getNumSamples(); ++i)
                signal.setSample (ch, i, 0.3f * std::sin (0.021f * (float) (i + 50 * ch)));
    }

    // Copies length samples from position from into a new block, processes it in place and returns
    // it. The defaults take the first 1024 samples.
    juce::AudioBuffer<float> run (TolvarAudioProcessor& p, int from = 0, int length = 1024)
    {
        juce::AudioBuffer<float> block (2, length);
        for (int ch = 0; ch < 2; ++ch)
            block.copyFrom (ch, 0, signal, ch, from, length);
        p.processBlock (block, midi);
        return block;
    }

    // A processor prepared at the given rate immediately before the block serves as the reference
    // output.
    juce::AudioBuffer<float> runPrepared (double sampleRate, int from = 0, int length = 1024)
    {
        TolvarAudioProcessor fresh;
        fresh.prepareToPlay (sampleRate, 512);
        return run (fresh, from, length);
    }
};

// Exact equality on both channels over a's length, so b must be at least as long as a.
bool sameSamples (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < a.getNumSamples(); ++i)
            if (a.getSample (ch, i) != b.getSample (ch, i))
                return false;
    return true;
}

TEST_F (ProcessorTest, BlocksBeforePrepareAreProcessedAtTheDefaultRate)
{
    Blocks blocks;
    const auto output = blocks.run (processor);
    EXPECT_TRUE (sameSamples (output, blocks.runPrepared (TolvarAudioProcessor::rateBeforePrepare)));
    EXPECT_FALSE (sameSamples (output, blocks.signal)) << "processed, not passed through";
    // One processed block publishes exactly one meter update.
    EXPECT_EQ (processor.meters.updateCount.load(), 1);
}

TEST_F (ProcessorTest, ARateNamedWithoutAPrepareIsFollowedWithoutAllocating)
{
    // If mutex counting does not work, the lock count below would read zero regardless, so the
    // test stops here.
    ASSERT_TRUE (tolvar::testing::mutexLockCountingWorks());
    Blocks blocks;

    for (const bool preparedBefore : { false, true })
    {
        SCOPED_TRACE (preparedBefore ? "after a prepare at 44.1 kHz" : "before any prepare");
        TolvarAudioProcessor p;
        if (preparedBefore)
            p.prepareToPlay (44100.0, 512);
        // What JUCE's VST3 wrapper does on setupProcessing: it records the rate, prepares nothing.
        p.setRateAndBufferSizeDetails (96000.0, 512);

        long allocations = 0, locks = 0;
        juce::AudioBuffer<float> output;
        {
            // The copy and resize happen before the counter exists, so their allocations are not
            // counted. The counts are read before output is assigned.
            juce::AudioBuffer<float> block (blocks.signal);
            block.setSize (2, 1024, true);
            tolvar::testing::ScopedAllocationCounter counter;
            p.processBlock (block, blocks.midi);
            allocations = counter.allocations();
            locks = counter.mutexLocks();
            output = block;
        }
        EXPECT_EQ (allocations, 0);
        EXPECT_EQ (locks, 0);
        // In both cases the chain runs at 96 kHz, whether or not it was prepared at 44.1 kHz
        // first.
        EXPECT_EQ (p.getSignalChain().getSampleRate(), 96000.0);
        EXPECT_TRUE (sameSamples (output, blocks.runPrepared (96000.0)));
    }
}

TEST_F (ProcessorTest, BlocksAfterReleaseResourcesCarryOn)
{
    Blocks blocks;
    TolvarAudioProcessor continuous;
    continuous.prepareToPlay (48000.0, 512);
    blocks.run (continuous);
    // expected is the second block of a processor that was never released.
    const auto expected = blocks.run (continuous, 1024);

    processor.prepareToPlay (48000.0, 512);
    blocks.run (processor);
    // Releasing between blocks must not reset the processing state: the next block has to match
    // the uninterrupted run.
    processor.releaseResources();
    EXPECT_TRUE (sameSamples (blocks.run (processor, 1024), expected));
}

TEST_F (ProcessorTest, PrepareWithAnUnusableRateKeepsTheLastRate)
{
    processor.prepareToPlay (48000.0, 512);
    // Zero, negative, NaN, infinite and 10^12 rates, with a block size of 0, all leave both the
    // chain and the processor at 48 kHz. Blocks afterward match a fresh 48 kHz processor.
    for (const double rate : { 0.0, -44100.0, std::nan (""), HUGE_VAL, 1.0e12 })
    {
        processor.prepareToPlay (rate, 0);
        EXPECT_EQ (processor.getSignalChain().getSampleRate(), 48000.0) << rate;
        EXPECT_EQ (processor.getSampleRate(), 48000.0) << rate;
    }
    Blocks blocks;
    EXPECT_TRUE (sameSamples (blocks.run (processor), blocks.runPrepared (48000.0)));
}

// JUCE's wrappers process under the callback lock; preparing takes it too, so a host that
// prepares while its audio thread still runs waits for the block instead of racing it.
TEST_F (ProcessorTest, PrepareWaitsForTheBlockInProgress)
{
    std::atomic<bool> prepared { false };
    std::thread host;
    {
        // Holding the callback lock here stands for the audio thread being in the middle of a
        // block.
        const juce::ScopedLock blockInProgress (processor.getCallbackLock());
        host = std::thread ([&] {
            processor.prepareToPlay (48000.0, 512);
            prepared = true;
        });
        // 100 ms gives the host thread time to reach prepareToPlay; it must still be waiting for
        // the lock.
        juce::Thread::sleep (100);
        EXPECT_FALSE (prepared.load());
    }
    host.join();
    EXPECT_TRUE (prepared.load());
}

TEST_F (ProcessorTest, PreparedProcessorProcessesAndPublishesMeters)
{
    processor.prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    buffer.clear();
    juce::MidiBuffer midi;
    // A silent block leaves the level at −100 dB but still counts as one meter update.
    processor.processBlock (buffer, midi);
    EXPECT_EQ (processor.meters.updateCount.load(), 1);
    EXPECT_EQ (processor.meters.levelDb[0].load(), -100.0f);
}

// The audio thread reads MATCH once per block and publishes the match gain for the editor; the
// setting adds no latency.
TEST_F (ProcessorTest, MatchIsReadPerBlockAndItsGainPublished)
{
    auto* outputGain = processor.parameters.getParameter (ids::outputGain);
    // OUT is set to +12 dB before prepare, so the match has 12 dB to take back.
    outputGain->setValueNotifyingHost (outputGain->convertTo0to1 (12.0f));
    processor.prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    juce::Random random (3);
    const auto run = [&] (double seconds)
    {
        // Two seconds at 48 kHz in 512-sample blocks is 187 blocks, since 187.5 is truncated.
        for (int block = 0; block < (int) (seconds * 48000.0 / 512); ++block)
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 512; ++i)
                    buffer.setSample (ch, i, 0.1f * (random.nextFloat() - 0.5f));
            processor.processBlock (buffer, midi);
        }
    };

    run (2.0);
    EXPECT_EQ (processor.meters.matchGainDb.load(), 0.0f) << "off by default";
    processor.settings.match = true;
    run (4.0);
    // With MATCH on, the gain settles near −12 dB, cancelling OUT, and the reported latency stays
    // at 0.
    EXPECT_NEAR (processor.meters.matchGainDb.load(), -12.0f, 1.0f) << "OUT's 12 dB taken back";
    EXPECT_EQ (processor.getLatencySamples(), 0);
    processor.settings.match = false;
    run (10.0);
    EXPECT_EQ (processor.meters.matchGainDb.load(), 0.0f) << "back to unity";
}

// OUT still trims with MATCH on: the preset's own OUT is matched away with the rest of its sound,
// and whatever the user turns OUT by on top stays as a level difference. Without a loaded preset
// (no baseline) all of OUT is matched.
TEST_F (ProcessorTest, OutTrimsOnTopOfTheMatchFromWhereThePresetPutIt)
{
    auto* outputGain = processor.parameters.getParameter (ids::outputGain);
    const auto setOut = [&] (float db) { outputGain->setValueNotifyingHost (outputGain->convertTo0to1 (db)); };
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    // Each call re-prepares and feeds the same seed-7 noise for six seconds (562 blocks), then
    // returns the settled match gain.
    const auto settledGain = [&] {
        processor.prepareToPlay (48000.0, 512);
        juce::Random random (7);
        for (int block = 0; block < (int) (6.0 * 48000.0 / 512); ++block)
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 512; ++i)
                    buffer.setSample (ch, i, 0.1f * (random.nextFloat() - 0.5f));
            processor.processBlock (buffer, midi);
        }
        return processor.meters.matchGainDb.load();
    };
    processor.settings.match = true;

    struct Case
    {
        const char* what;
        float presetOut, userOut;
        bool hasBaseline;
        float expectedTrim; // how much louder than the match alone the output ends
    };
    // The expected gain is matchAlone − userOut + expectedTrim. Turned up from −8 to −2 gives
    // matchAlone + 8, the same as at the preset's own −8, so the +6 stays audible. Turned down
    // from 4 to −6 gives matchAlone − 4, cancelling only the preset's +4. With no preset the
    // result is matchAlone − 6, so all of OUT is matched.
    const Case cases[] {
        { "the preset's own OUT", -8.0f, -8.0f, true, 0.0f },
        { "turned up from the preset's", -8.0f, -2.0f, true, 6.0f },
        { "turned down from the preset's", 4.0f, -6.0f, true, -10.0f },
        { "no preset loaded", 0.0f, 6.0f, false, 0.0f },
    };

    setOut (0.0f);
    // Measured before any baseline has been captured in this test.
    const auto matchAlone = settledGain(); // what the setting itself needs at OUT 0 dB

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The baseline is captured while OUT sits at the preset's value, and only then is OUT
        // moved to the user's value.
        setOut (c.presetOut);
        if (c.hasBaseline)
            processor.captureBaseline (0);
        else
            processor.setSlotInfo (0, "Factory/Default", false, false, {});
        setOut (c.userOut);
        // The gain holds the setting's own change and OUT's distance from the preset's value.
        EXPECT_NEAR (settledGain(), matchAlone - c.userOut + c.expectedTrim, 0.6f);
    }
}

TEST_F (ProcessorTest, PrepareSizesBlocksToAtLeast32768)
{
    processor.prepareToPlay (44100.0, 64);
    // A requested block of 64 is raised to 32768, while 65536, being larger, is kept as it is.
    EXPECT_EQ (processor.getSignalChain().getMaxBlockSize(), 32768);
    processor.prepareToPlay (96000.0, 65536);
    EXPECT_EQ (processor.getSignalChain().getMaxBlockSize(), 65536);
}

class CountingListener : public juce::ChangeListener
{
public:
    void changeListenerCallback (juce::ChangeBroadcaster*) override
    {
        ++count;
        onMessageThread = juce::MessageManager::getInstance()->isThisTheMessageThread();
    }
    int count = 0;
    bool onMessageThread = false;
};

TEST_F (ProcessorTest, StateChangeNotificationsAreCoalescedOntoTheMessageThread)
{
    CountingListener listener;
    processor.addChangeListener (&listener);

    // Five notifications from another thread and one from this thread produce a single callback,
    // delivered on the message thread.
    std::thread other ([this] {
        for (int i = 0; i < 5; ++i)
            processor.notifyStateChanged();
    });
    other.join();
    processor.notifyStateChanged();

    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (listener.count, 1);
    EXPECT_TRUE (listener.onMessageThread);

    // Once the first callback has run, a new notification is delivered again, so the count reaches
    // 2.
    processor.notifyStateChanged();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (listener.count, 2);
    processor.removeChangeListener (&listener);
}

TEST_F (ProcessorTest, ReleaseResourcesCancelsAPendingNotification)
{
    CountingListener listener;
    processor.addChangeListener (&listener);
    processor.notifyStateChanged();
    // Releasing before the message loop runs drops the pending notification, so nothing is
    // delivered.
    processor.releaseResources();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (listener.count, 0);

    // A later notification is delivered again: the pending flag was cleared.
    processor.notifyStateChanged();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (listener.count, 1);
    processor.removeChangeListener (&listener);
}
} // namespace
} // namespace tolvar
