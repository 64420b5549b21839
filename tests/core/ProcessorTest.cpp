#include "core/TolvarAudioProcessor.h"

#include <gtest/gtest.h>

#include <thread>

namespace tolvar
{
namespace
{
using Set = juce::AudioChannelSet;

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
        juce::AudioProcessor::setTypeOfNextNewPlugin (type);
        TolvarAudioProcessor processor;
        juce::AudioProcessor::setTypeOfNextNewPlugin (Type::wrapperType_Undefined);

        const auto* expected = type == Type::wrapperType_VST3 ? processor.parameters.getParameter ("bypassOn") : nullptr;
        EXPECT_EQ (processor.getBypassParameter(), expected) << juce::AudioProcessor::getWrapperTypeDescription (type);
        EXPECT_EQ (processor.getParameters().size(), 18);
    }
}

TEST_F (ProcessorTest, BlocksBeforePrepareLeaveTheBufferAsItWas)
{
    juce::AudioBuffer<float> buffer (2, 256);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 256; ++i)
            buffer.setSample (ch, i, std::sin (0.01f * (float) (i + 100 * ch)));
    juce::AudioBuffer<float> original (buffer);
    juce::MidiBuffer midi;

    processor.processBlock (buffer, midi);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 256; ++i)
            ASSERT_EQ (buffer.getSample (ch, i), original.getSample (ch, i));
    EXPECT_EQ (processor.meters.updateCount.load(), 0);
}

TEST_F (ProcessorTest, PreparedProcessorProcessesAndPublishesMeters)
{
    processor.prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    buffer.clear();
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
    EXPECT_EQ (processor.meters.updateCount.load(), 1);
    EXPECT_EQ (processor.meters.levelDb[0].load(), -100.0f);
}

TEST_F (ProcessorTest, PrepareSizesBlocksToAtLeast32768)
{
    processor.prepareToPlay (44100.0, 64);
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

    std::thread other ([this] {
        for (int i = 0; i < 5; ++i)
            processor.notifyStateChanged();
    });
    other.join();
    processor.notifyStateChanged();

    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (listener.count, 1);
    EXPECT_TRUE (listener.onMessageThread);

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
