// The latency the processor reports is the delay of its dry path: none with HQ off, the HQ route's
// whole number of samples with it on. Changes reach the host from the message thread.
#include "core/TolvarAudioProcessor.h"

#include <gtest/gtest.h>

#include <thread>

namespace tolvar
{
namespace
{
// Nothing is prepared in the fixture; each test prepares at the rates it needs.
class ProcessorLatency : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI juce;
    TolvarAudioProcessor processor;

    void setRealValue (const char* id, float value)
    {
        auto* parameter = processor.parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    // A noise burst through the processor in host blocks of 256.
    std::pair<juce::AudioBuffer<float>, juce::AudioBuffer<float>> noiseThrough()
    {
        // The fixed seed 7 gives the same noise on every call. 6000 samples make 23 blocks of 256
        // and a last block of 112.
        juce::Random random (7);
        juce::AudioBuffer<float> input (2, 6000);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < input.getNumSamples(); ++i)
                input.setSample (ch, i, random.nextFloat() - 0.5f);
        auto output = input;
        juce::MidiBuffer midi;
        for (int start = 0; start < output.getNumSamples(); start += 256)
        {
            // The block refers to output's own channel data from start onward, so processBlock
            // writes into output in place.
            juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), 2, start, std::min (256, output.getNumSamples() - start));
            processor.processBlock (block, midi);
        }
        return { input, output };
    }
};

TEST_F (ProcessorLatency, ReportedLatencyIsTheDelayOfTheDryPath)
{
    setRealValue ("globalMix", 0.0f); // the output is the dry path alone
    for (const bool hq : { false, true })
        for (const double rate : { 44100.0, 48000.0, 96000.0 })
        {
            processor.settings.hq = hq;
            processor.prepareToPlay (rate, 256);
            const auto latency = processor.getLatencySamples();
            // Latency is expected to be positive exactly when HQ is on.
            EXPECT_EQ (latency > 0, hq) << rate;

            const auto [input, output] = noiseThrough();
            int mismatches = 0;
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < output.getNumSamples(); ++i)
                    mismatches += output.getSample (ch, i) != (i < latency ? 0.0f : input.getSample (ch, i - latency));
            EXPECT_EQ (mismatches, 0) << (hq ? "HQ at " : "standard at ") << rate;
        }
}

class LatencyListener : public juce::AudioProcessorListener
{
public:
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    // Only latency changes are counted. Each records the latency at that moment and whether every
    // report ran on the message thread.
    void audioProcessorChanged (juce::AudioProcessor* p, const ChangeDetails& details) override
    {
        if (! details.latencyChanged)
            return;
        reported.push_back (p->getLatencySamples());
        allOnMessageThread = allOnMessageThread && juce::MessageManager::getInstance()->isThisTheMessageThread();
    }
    std::vector<int> reported;
    bool allOnMessageThread = true;
};

TEST_F (ProcessorLatency, ASettingChangeReachesTheHostFromTheMessageThread)
{
    processor.prepareToPlay (48000.0, 256);
    const auto hqLatency = processor.getSignalChain().latencySamples (true);
    LatencyListener listener;
    processor.addListener (&listener);

    // The editor's way: the setting, then the state-change notification, here from another thread.
    processor.settings.hq = true;
    std::thread other ([this] { processor.notifyStateChanged(); });
    other.join();
    // The notification came from another thread, so the latency is unchanged until the message
    // loop has run.
    EXPECT_EQ (processor.getLatencySamples(), 0) << "not reported off the message thread";
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (processor.getLatencySamples(), hqLatency);

    processor.settings.hq = false;
    processor.notifyStateChanged();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (processor.getLatencySamples(), 0);

    // Exactly one report per change, in order: HQ's latency and then 0.
    EXPECT_EQ (listener.reported, (std::vector<int> { hqLatency, 0 }));
    EXPECT_TRUE (listener.allOnMessageThread);
    processor.removeListener (&listener);
}
} // namespace
} // namespace tolvar
