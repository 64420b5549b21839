// Loads the built VST3 and LV2 plug-ins through JUCE's own plug-in format classes, as a DAW
// would, and checks what a host sees: the description, the eighteen parameters in order,
// processing, and a state round trip into a second instance.

#include "HostedPlugin.h"

namespace
{
using namespace tolvar::hosttest;

const char* const parameterNames[] {
    "Bypass", "Input", "Output", "Headroom", "Trafo", "Phase Flip", "Delay (ms)", "Global Mix", "Limiter Mode",
    "LOW Frequency", "LOW Reso", "LOW Drive", "LOW Mix", "LOW Grit", "HI Frequency", "HI Width", "HI Drive", "HI Mix",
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

// The plug-in binaries this process has mapped: every loaded copy of the product's binary.
juce::StringArray mappedPluginBinaries()
{
    juce::StringArray paths;
    juce::StringArray lines;
    lines.addLines (juce::File ("/proc/self/maps").loadFileAsString());
    for (const auto& line : lines)
        if (const auto path = line.fromFirstOccurrenceOf ("/", true, false); path.endsWith ("/Tolvar.so") || path.endsWith ("/libTolvar.so"))
            paths.addIfNotAlreadyThere (juce::File (path).getLinkedTarget().getFullPathName());
    return paths;
}

// Host and test agree on which copy is tested: the host loads the binary of the bundle under test
// (an installed package's, when the environment names it) and no other.
TEST_P (HostedPlugin, LoadsTheBinaryOfTheBundleUnderTest)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    const auto bundle = GetParam().hostKeepsPluginOrder ? juce::File (vst3Bundle()) : lv2BundleLoaded();
    const auto binaries = mappedPluginBinaries();
    ASSERT_FALSE (binaries.isEmpty());
    for (const auto& binary : binaries)
        if (juce::File (binary).getFileName() == (GetParam().hostKeepsPluginOrder ? "Tolvar.so" : "libTolvar.so"))
            EXPECT_TRUE (juce::File (binary).isAChildOf (bundle.getLinkedTarget())) << binary << " is not in " << bundle.getFullPathName();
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

    // Nothing else in VST3: the plug-in's Bypass is the host's (JUCE's LV2 host adds its enable port).
    if (GetParam().hostKeepsPluginOrder)
        EXPECT_EQ (params.size(), 18);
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

INSTANTIATE_TEST_SUITE_P (Formats, HostedPlugin, bothFormats(), formatName);
} // namespace
