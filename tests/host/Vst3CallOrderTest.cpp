// Every order of VST3 set-up calls ends in processed audio, never in audio passed through or
// processed at a rate the host no longer runs at. The calls go straight to the plug-in's VST3
// interfaces of an instance JUCE's host loaded, since JUCE's own host only ever makes them in the
// one order the VST3 rules prescribe.

#include "HostedPlugin.h"

#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>

namespace
{
using namespace tolvar::hosttest;
namespace Vst = Steinberg::Vst;

// Drives a loaded VST3 instance through its own processing interfaces.
class Vst3Calls
{
public:
    explicit Vst3Calls (juce::AudioPluginInstance& plugin) : component (vst3ComponentOf (plugin))
    {
        if (component != nullptr)
            processor = Steinberg::FUnknownPtr<Vst::IAudioProcessor> (component);
        if (isUsable())
            for (auto direction : { Vst::kInput, Vst::kOutput })
                component->activateBus (Vst::kAudio, direction, 0, true);
    }

    ~Vst3Calls()
    {
        if (isUsable())
        {
            processor->setProcessing (false);
            component->setActive (false);
        }
    }

    bool isUsable() const { return component != nullptr && processor; }

    void setup (double sampleRate, int maxBlock)
    {
        Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, maxBlock, sampleRate };
        EXPECT_EQ (processor->setupProcessing (setup), Steinberg::kResultTrue);
    }

    void activate (bool active) { component->setActive (active); }
    void processing (bool on) { processor->setProcessing (on); }

    // Processes the next `numSamples` of a fixed test signal and returns the left output.
    std::vector<float> process (int numSamples)
    {
        std::vector<float> inL ((size_t) numSamples), inR ((size_t) numSamples);
        for (int i = 0; i < numSamples; ++i)
        {
            const auto t = (float) (position + i);
            inL[(size_t) i] = 0.3f * std::sin (0.031f * t) + 0.1f * std::sin (0.27f * t);
            inR[(size_t) i] = 0.3f * std::sin (0.017f * t);
        }
        position += numSamples;

        std::vector<float> outL ((size_t) numSamples, 0.0f), outR ((size_t) numSamples, 0.0f);
        float* ins[] { inL.data(), inR.data() };
        float* outs[] { outL.data(), outR.data() };
        Vst::AudioBusBuffers inBus, outBus;
        inBus.numChannels = outBus.numChannels = 2;
        inBus.channelBuffers32 = ins;
        outBus.channelBuffers32 = outs;

        Vst::ProcessData data;
        data.processMode = Vst::kRealtime;
        data.symbolicSampleSize = Vst::kSample32;
        data.numSamples = numSamples;
        data.numInputs = data.numOutputs = 1;
        data.inputs = &inBus;
        data.outputs = &outBus;
        EXPECT_EQ (processor->process (data), Steinberg::kResultTrue);

        lastInput = inL;
        return outL;
    }

    // Moves on in the signal without processing.
    void skip (int numSamples) { position += numSamples; }

    std::vector<float> lastInput;

private:
    Vst::IComponent* component = nullptr;
    Steinberg::FUnknownPtr<Vst::IAudioProcessor> processor;
    int position = 0;
};

// A call order ending in processed blocks. The last block must come out as from a host that sets
// up, activates and processes as the VST3 rules say: at the same rate, on the same signal, with
// the memory the plug-in should have (since its last preparation, or from the first block on).
struct CallOrder
{
    const char* name;
    std::function<void (Vst3Calls&)> before;
    std::vector<int> blocks;
    double sampleRate;
    int referenceStart; // where in the signal the reference host starts processing
    std::vector<int> referenceBlocks;
};

std::ostream& operator<< (std::ostream& os, const CallOrder& c) { return os << c.name; }

class Vst3CallOrders : public ::testing::TestWithParam<CallOrder>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (usePrivateHome());
        juce::OwnedArray<juce::PluginDescription> found;
        format.findAllTypesForFile (found, vst3Bundle());
        ASSERT_FALSE (found.isEmpty());
        description = *found.getFirst();
    }

    std::unique_ptr<juce::AudioPluginInstance> load()
    {
        juce::String error;
        auto instance = format.createInstanceFromDescription (description, 48000.0, 512, error);
        EXPECT_NE (instance, nullptr) << error;
        return instance;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    juce::VST3PluginFormat format;
    juce::PluginDescription description;
};

TEST_P (Vst3CallOrders, EndInProcessedAudio)
{
    const auto& order = GetParam();

    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    Vst3Calls calls (*plugin);
    ASSERT_TRUE (calls.isUsable());
    order.before (calls);
    std::vector<float> output;
    for (auto block : order.blocks)
        output = calls.process (block);

    auto referencePlugin = load();
    ASSERT_NE (referencePlugin, nullptr);
    Vst3Calls reference (*referencePlugin);
    reference.setup (order.sampleRate, *std::max_element (order.referenceBlocks.begin(), order.referenceBlocks.end()));
    reference.activate (true);
    reference.processing (true);
    reference.skip (order.referenceStart);
    std::vector<float> expected;
    for (auto block : order.referenceBlocks)
        expected = reference.process (block);

    ASSERT_EQ (output.size(), expected.size());
    EXPECT_NE (expected, reference.lastInput) << "the reference is processed, not passed through";
    float largestDifference = 0.0f;
    for (size_t i = 0; i < output.size(); ++i)
        largestDifference = std::max (largestDifference, std::abs (output[i] - expected[i]));
    EXPECT_LT (largestDifference, 1.0e-6f);
}

INSTANTIATE_TEST_SUITE_P (Orders, Vst3CallOrders, ::testing::Values (
    CallOrder { "BlocksBeforeTheFirstActivation",
                [] (Vst3Calls& c) { c.setup (48000.0, 8192); c.processing (true); },
                { 8192, 8192 }, 48000.0, 0, { 8192, 8192 } },
    CallOrder { "ActivatedBeforeTheProcessingSetUp",
                [] (Vst3Calls& c) { c.activate (true); c.setup (48000.0, 8192); c.processing (true); },
                { 8192, 8192 }, 48000.0, 0, { 8192, 8192 } },
    CallOrder { "BlocksAfterDeactivation",
                [] (Vst3Calls& c) {
                    c.setup (48000.0, 4096); c.activate (true); c.processing (true);
                    c.process (4096);
                    c.processing (false); c.activate (false); },
                { 4096 }, 48000.0, 0, { 4096, 4096 } },
    CallOrder { "ActivatedAgainForLargerBlocks",
                [] (Vst3Calls& c) {
                    c.setup (48000.0, 256); c.activate (true); c.processing (true);
                    c.process (256);
                    c.processing (false); c.activate (false);
                    c.setup (48000.0, 65536); c.activate (true); c.processing (true); },
                { 65536 }, 48000.0, 256, { 65536 } },
    CallOrder { "LargerBlocksAnnouncedWhileActive",
                [] (Vst3Calls& c) {
                    c.setup (48000.0, 512); c.activate (true); c.processing (true);
                    c.process (512);
                    c.setup (48000.0, 65536); },
                { 65536 }, 48000.0, 0, { 512, 65536 } },
    CallOrder { "ActivatedAgainAtAnotherRate",
                [] (Vst3Calls& c) {
                    c.setup (44100.0, 1024); c.activate (true); c.processing (true);
                    c.process (1024);
                    c.processing (false); c.activate (false);
                    c.setup (96000.0, 1024); c.activate (true); c.processing (true); },
                { 1024, 1024 }, 96000.0, 1024, { 1024, 1024 } },
    CallOrder { "AnotherRateAnnouncedWhileActive",
                [] (Vst3Calls& c) {
                    c.setup (44100.0, 1024); c.activate (true); c.processing (true);
                    c.process (1024);
                    c.setup (96000.0, 1024); },
                { 1024, 1024 }, 96000.0, 1024, { 1024, 1024 } }),
    [] (const auto& info) { return std::string (info.param.name); });
} // namespace
