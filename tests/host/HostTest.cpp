// Loads the built VST3 and LV2 plug-ins through JUCE's own plug-in format classes, as a DAW
// would, and checks what a host sees: the description, the eighteen parameters in order,
// processing, and a state round trip into a second instance.

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

namespace
{
const char* const parameterNames[] {
    "Bypass", "Input", "Output", "Headroom", "Trafo", "Phase Flip", "Delay (ms)", "Global Mix", "Limiter Mode",
    "LOW Frequency", "LOW Reso", "LOW Drive", "LOW Mix", "LOW Grit", "HI Frequency", "HI Width", "HI Drive", "HI Mix",
};

// JUCE 7's LV2 host finds plug-ins only by URI in ~/.lv2 and the system folders, so the test
// runs with a private HOME that holds a copy of the freshly built bundle. One per process:
// CTest runs the cases in parallel. Returns false when it could not be set up.
bool usePrivateHome()
{
    static const bool ready = [] {
        // The shared parent may be created by another test process at the same moment, which
        // makes this process's mkdir fail although the folder is there.
        const auto homes = juce::File (TOLVAR_HOST_HOME);
        homes.createDirectory();
        if (! homes.isDirectory())
            return false;

        const auto home = homes.getChildFile (juce::String (getpid()));
        home.deleteRecursively();
        const auto lv2 = home.getChildFile (".lv2");
        if (! lv2.createDirectory() || ! juce::File (TOLVAR_LV2_BUNDLE).copyDirectoryTo (lv2.getChildFile ("Tolvar.lv2")))
            return false;
        setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        std::atexit ([] { juce::File (TOLVAR_HOST_HOME).getChildFile (juce::String (getpid())).deleteRecursively(); });
        return true;
    }();
    return ready;
}

struct FormatCase
{
    const char* name;
    std::function<std::unique_ptr<juce::AudioPluginFormat>()> makeFormat;
    const char* identifier;
    // JUCE's LV2 host lists parameters in its own order, reports no version and has fixed
    // ports; for LV2 those facts are checked in the bundle's description instead.
    bool hostKeepsPluginOrder;
};

juce::String lv2Description() { return juce::File (TOLVAR_LV2_BUNDLE).getChildFile ("dsp.ttl").loadFileAsString(); }

std::ostream& operator<< (std::ostream& os, const FormatCase& c) { return os << c.name; }

class HostedPlugin : public ::testing::TestWithParam<FormatCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (usePrivateHome()) << "cannot prepare a private HOME under " << TOLVAR_HOST_HOME;
        format = GetParam().makeFormat(); // the LV2 format scans HOME when it is created
    }

    juce::ScopedJuceInitialiser_GUI juce;
    std::unique_ptr<juce::AudioPluginFormat> format;

    juce::PluginDescription describe()
    {
        juce::OwnedArray<juce::PluginDescription> found;
        format->findAllTypesForFile (found, GetParam().identifier);
        if (found.isEmpty())
            ADD_FAILURE() << "no plug-in found at " << GetParam().identifier;
        return found.isEmpty() ? juce::PluginDescription() : *found.getFirst();
    }

    std::unique_ptr<juce::AudioPluginInstance> load (double sampleRate = 48000.0, int blockSize = 512)
    {
        juce::String error;
        auto instance = format->createInstanceFromDescription (describe(), sampleRate, blockSize, error);
        EXPECT_NE (instance, nullptr) << error;
        return instance;
    }

    static juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& p, const juce::String& name)
    {
        for (auto* param : p.getParameters())
            if (param->getName (100) == name)
                return param;
        return nullptr;
    }

    // Renders one block of a sine at `amplitude` and returns the output peak.
    static float renderPeak (juce::AudioPluginInstance& p, float amplitude, int blocks = 20)
    {
        p.prepareToPlay (48000.0, 512);
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        float peak = 0.0f;
        for (int b = 0; b < blocks; ++b)
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 512; ++i)
                    buffer.setSample (ch, i, amplitude * std::sin (0.0131f * (float) (b * 512 + i)));
            p.processBlock (buffer, midi);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 512; ++i)
                    EXPECT_TRUE (std::isfinite (buffer.getSample (ch, i)));
            if (b >= blocks / 2)
                peak = std::max (peak, buffer.getMagnitude (0, 512));
        }
        p.releaseResources();
        return peak;
    }
};

TEST_P (HostedPlugin, DescribesItselfAsTheProductByItsMaker)
{
    const auto d = describe();
    EXPECT_EQ (d.name, "Tolvar");
    EXPECT_EQ (d.manufacturerName, "Orvane");
    if (GetParam().hostKeepsPluginOrder)
        EXPECT_EQ (d.version, "1.3.4");
    else
        EXPECT_TRUE (lv2Description().contains ("doap:revision \"1.3.4\""));
    EXPECT_FALSE (d.isInstrument);
    EXPECT_EQ (d.numInputChannels, 2);
    EXPECT_EQ (d.numOutputChannels, 2);
}

TEST_P (HostedPlugin, ShowsTheEighteenParametersInOrder)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    const auto& params = plugin->getParameters();
    ASSERT_GE (params.size(), 18);
    if (GetParam().hostKeepsPluginOrder)
    {
        for (int i = 0; i < 18; ++i)
            EXPECT_EQ (params[i]->getName (100), parameterNames[i]) << "position " << i;
    }
    else
    {
        for (auto* name : parameterNames)
            EXPECT_NE (findParameter (*plugin, name), nullptr) << name;

        // The description declares them in the plug-in's order.
        const auto ttl = lv2Description();
        const auto writable = ttl.fromFirstOccurrenceOf ("patch:writable", false, false).upToFirstOccurrenceOf (";", false, false);
        juce::StringArray declared;
        declared.addTokens (writable, ",", {});
        declared.trim();
        ASSERT_EQ (declared.size(), 18);
        const char* ids[] { "bypassOn", "inputGain", "outputGain", "headroom", "trafoOn", "wetPolarity", "msDelayForPhase",
                            "globalMix", "clipMode", "bassFrequency", "bassAmplitude", "bassDrive", "bassDriveAmount", "tol",
                            "mainDriveFrequency", "mainDriveQ", "mainDriveSaturation", "mainDriveAmount" };
        for (int i = 0; i < 18; ++i)
            EXPECT_EQ (declared[i], juce::String ("plug:") + ids[i]);
    }

    // The VST3 wrapper may add its own host bypass after ours, nothing else.
    for (int i = 18; GetParam().hostKeepsPluginOrder && i < params.size(); ++i)
        EXPECT_TRUE (params[i]->getName (100).containsIgnoreCase ("bypass")) << params[i]->getName (100);
}

TEST_P (HostedPlugin, ProcessesAudioInBothLayouts)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    const auto peak = renderPeak (*plugin, 0.25f);
    EXPECT_GT (peak, 0.05f);
    EXPECT_LT (peak, 4.0f);

    if (! GetParam().hostKeepsPluginOrder)
        return; // LV2 ports are fixed at stereo

    // Mono in, mono out is accepted; mono in, stereo out is not.
    auto mono = plugin->getBusesLayout();
    mono.inputBuses.getReference (0) = juce::AudioChannelSet::mono();
    mono.outputBuses.getReference (0) = juce::AudioChannelSet::mono();
    EXPECT_TRUE (plugin->checkBusesLayoutSupported (mono));
    mono.outputBuses.getReference (0) = juce::AudioChannelSet::stereo();
    EXPECT_FALSE (plugin->checkBusesLayoutSupported (mono));
}

TEST_P (HostedPlugin, StateRoundTripsIntoASecondInstance)
{
    auto first = load();
    ASSERT_NE (first, nullptr);
    auto* grit = findParameter (*first, "LOW Grit");
    auto* input = findParameter (*first, "Input");
    ASSERT_NE (grit, nullptr);
    ASSERT_NE (input, nullptr);
    grit->setValueNotifyingHost (0.42f);
    input->setValueNotifyingHost (0.75f);
    renderPeak (*first, 0.1f, 2); // LV2 delivers parameter changes with the next block

    juce::MemoryBlock state;
    first->getStateInformation (state);
    ASSERT_GT (state.getSize(), 0u);

    auto second = load();
    ASSERT_NE (second, nullptr);
    second->setStateInformation (state.getData(), (int) state.getSize());
    renderPeak (*second, 0.1f, 2); // an LV2 plug-in reports restored values from its next block
    EXPECT_NEAR (findParameter (*second, "LOW Grit")->getValue(), 0.42f, 1.0e-3f);
    EXPECT_NEAR (findParameter (*second, "Input")->getValue(), 0.75f, 1.0e-3f);
}

TEST_P (HostedPlugin, LimiterModeOffersItsThreeChoices)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    auto* mode = findParameter (*plugin, "Limiter Mode");
    ASSERT_NE (mode, nullptr);
    EXPECT_EQ (mode->getText (0.0f, 100), "OFF");
    EXPECT_EQ (mode->getText (0.5f, 100), "SAFE");
    EXPECT_EQ (mode->getText (1.0f, 100), "AGGRO");
    if (! GetParam().hostKeepsPluginOrder)
        EXPECT_EQ (mode->getAllValueStrings(), juce::StringArray ({ "OFF", "SAFE", "AGGRO" }));

    // Selecting the last choice reaches the processor: a hot signal is held below full scale.
    findParameter (*plugin, "Input")->setValueNotifyingHost (1.0f); // +24 dB into the wet path
    mode->setValueNotifyingHost (0.0f);
    EXPECT_GT (renderPeak (*plugin, 0.5f), 1.5f);
    mode->setValueNotifyingHost (1.0f);
    EXPECT_LE (renderPeak (*plugin, 0.5f), 1.0f);
}

INSTANTIATE_TEST_SUITE_P (Formats, HostedPlugin,
                          ::testing::Values (FormatCase { "VST3", [] { return std::make_unique<juce::VST3PluginFormat>(); }, TOLVAR_VST3_BUNDLE, true },
                                             FormatCase { "LV2", [] { return std::make_unique<juce::LV2PluginFormat>(); }, TOLVAR_LV2_URI, false }),
                          [] (const auto& info) { return std::string (info.param.name); });
} // namespace
