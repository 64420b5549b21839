#pragma once

// What the host test programs share: the bundles under test, a private HOME for JUCE's LV2 host, the
// two plug-in formats, and a test fixture that loads the plug-in through JUCE's own format classes.

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>

namespace tolvar::hosttest
{
// The bundles under test: the freshly built ones, or those that TOLVAR_HOST_VST3_BUNDLE and
// TOLVAR_HOST_LV2_BUNDLE name (an installed package's, for example).
inline const std::string& bundleUnderTest (const char* variable, const char* built)
{
    static std::map<std::string, std::string> paths;
    auto& path = paths[variable];
    if (path.empty())
    {
        const auto* configured = std::getenv (variable);
        path = configured != nullptr && *configured != 0 ? configured : built;
    }
    return path;
}

inline const char* vst3Bundle() { return bundleUnderTest ("TOLVAR_HOST_VST3_BUNDLE", TOLVAR_VST3_BUNDLE).c_str(); }
inline const char* lv2Bundle() { return bundleUnderTest ("TOLVAR_HOST_LV2_BUNDLE", TOLVAR_LV2_BUNDLE).c_str(); }

// An LV2 bundle named from outside is already where hosts look for plug-ins; the built one is not.
inline bool lv2BundleIsInstalled() { return std::string (lv2Bundle()) != TOLVAR_LV2_BUNDLE; }

inline juce::File privateHome() { return juce::File (TOLVAR_HOST_HOME).getChildFile (juce::String (getpid())); }

// JUCE 7's LV2 host finds plug-ins only by URI in ~/.lv2 and the system folders, so the test
// runs with a private HOME, which holds a copy of the freshly built bundle unless an installed one
// is under test, and the plug-in's presets and user settings. One per process: CTest runs the
// cases in parallel. Returns false when it could not be set up.
inline bool usePrivateHome()
{
    static const bool ready = [] {
        // The shared parent may be created by another test process at the same moment, which
        // makes this process's mkdir fail although the folder is there.
        const auto homes = juce::File (TOLVAR_HOST_HOME);
        homes.createDirectory();
        if (! homes.isDirectory())
            return false;

        const auto home = privateHome();
        home.deleteRecursively();
        const auto lv2 = home.getChildFile (".lv2");
        if (! lv2.createDirectory())
            return false;
        if (! lv2BundleIsInstalled() && ! juce::File (lv2Bundle()).copyDirectoryTo (lv2.getChildFile ("Tolvar.lv2")))
            return false;
        setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        // The plug-in's presets and the user settings beside them (the remembered zoom) live there too.
        setenv ("TOLVAR_PRESETS_ROOT", home.getChildFile ("Presets").getFullPathName().toRawUTF8(), 1);
        std::atexit ([] { privateHome().deleteRecursively(); });
        return true;
    }();
    return ready;
}

// The plug-in's per-user settings file in the private HOME.
inline juce::File userSettingsFile() { return privateHome().getChildFile ("Settings.xml"); }

// The folder whose plug-in binary the host should load.
inline juce::File lv2BundleLoaded()
{
    return lv2BundleIsInstalled() ? juce::File (lv2Bundle()) : privateHome().getChildFile (".lv2/Tolvar.lv2");
}

struct FormatCase
{
    const char* name;
    std::function<std::unique_ptr<juce::AudioPluginFormat>()> makeFormat;
    const char* identifier;
    // JUCE's LV2 host lists parameters in its own order, reports no version and has fixed
    // ports; for LV2 those facts are checked in the bundle's description instead.
    bool hostKeepsPluginOrder;
    // JUCE's LV2 host exchanges parameter values with the plug-in only inside processed blocks:
    // a value the host sets arrives with the next block, and the plug-in reports its own
    // values in the blocks it processes.
    bool valuesTravelWithBlocks;
};

inline std::ostream& operator<< (std::ostream& os, const FormatCase& c) { return os << c.name; }

inline FormatCase vst3Format()
{
    return { "VST3", [] { return std::make_unique<juce::VST3PluginFormat>(); }, vst3Bundle(), true, false };
}

inline FormatCase lv2Format()
{
    return { "LV2", [] { return std::make_unique<juce::LV2PluginFormat>(); }, TOLVAR_LV2_URI, false, true };
}

inline auto bothFormats() { return ::testing::Values (vst3Format(), lv2Format()); }

// The plug-in's eighteen parameter IDs.
inline constexpr const char* pluginParameterIds[] {
    "bypassOn", "inputGain", "outputGain", "headroom", "trafoOn", "wetPolarity", "msDelayForPhase", "globalMix", "clipMode",
    "bassFrequency", "bassAmplitude", "bassDrive", "bassDriveAmount", "tol", "mainDriveFrequency", "mainDriveQ",
    "mainDriveSaturation", "mainDriveAmount",
};

inline juce::PluginDescription describePlugin (juce::AudioPluginFormat& format, const FormatCase& c)
{
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, c.identifier);
    if (found.isEmpty())
        ADD_FAILURE() << "no plug-in found at " << c.identifier;
    return found.isEmpty() ? juce::PluginDescription() : *found.getFirst();
}

// A new instance of the plug-in through JUCE's format class, as a host makes one.
inline std::unique_ptr<juce::AudioPluginInstance> loadPlugin (juce::AudioPluginFormat& format, const FormatCase& c,
                                                              double sampleRate, int blockSize)
{
    juce::String error;
    auto instance = format.createInstanceFromDescription (describePlugin (format, c), sampleRate, blockSize, error);
    EXPECT_NE (instance, nullptr) << error;
    return instance;
}

inline std::string formatName (const ::testing::TestParamInfo<FormatCase>& info) { return info.param.name; }

// The VST3 component behind an instance JUCE's VST3 host loaded; null for other formats.
inline Steinberg::Vst::IComponent* vst3ComponentOf (juce::AudioPluginInstance& plugin)
{
    struct : juce::ExtensionsVisitor
    {
        void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }
        Steinberg::Vst::IComponent* component = nullptr;
    } visitor;
    plugin.getExtensions (visitor);
    return visitor.component;
}

inline juce::String lv2Description() { return juce::File (lv2Bundle()).getChildFile ("dsp.ttl").loadFileAsString(); }

// A parameter of the plug-in by its ID, where a name is not enough: JUCE's LV2 host names the
// host's enable port "Bypass" too. JUCE's VST3 wrapper identifies a parameter by the hash of
// its ID without the sign bit, its LV2 wrapper by a URI that ends with the ID.
inline juce::AudioProcessorParameter* findPluginParameter (juce::AudioPluginInstance& p, const juce::String& paramId)
{
    const auto vst3Id = juce::String ((juce::uint32) paramId.hashCode() & 0x7fffffffu);
    for (auto* param : p.getParameters())
        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (param))
            if (const auto id = hosted->getParameterID(); id == vst3Id || id.endsWith (":" + paramId))
                return param;
    return nullptr;
}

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

    juce::PluginDescription describe() { return describePlugin (*format, GetParam()); }

    std::unique_ptr<juce::AudioPluginInstance> load (double sampleRate = 48000.0, int blockSize = 512)
    {
        return loadPlugin (*format, GetParam(), sampleRate, blockSize);
    }

    static juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& p, const juce::String& name)
    {
        for (auto* param : p.getParameters())
            if (param->getName (100) == name)
                return param;
        return nullptr;
    }

    static juce::AudioProcessorParameter* findPluginParameter (juce::AudioPluginInstance& p, const juce::String& paramId)
    {
        return hosttest::findPluginParameter (p, paramId);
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
} // namespace tolvar::hosttest
