// The host state as hosts and their validators use it, through JUCE's own hosting: after a
// restore every hosted parameter reads back the restored value, a state reads back byte for byte
// as it was restored, and the plug-in's bypass comes back with the state, while a state saved
// before the bypass was saved leaves the bypass as it is.

#include "PluginStateInHostState.h"

namespace
{
using namespace tolvar::hosttest;

juce::MemoryBlock save (juce::AudioPluginInstance& p)
{
    juce::MemoryBlock state;
    p.getStateInformation (state);
    return state;
}

void restore (juce::AudioPluginInstance& p, const juce::MemoryBlock& state)
{
    p.setStateInformation (state.getData(), (int) state.getSize());
}

std::vector<float> hostValues (juce::AudioPluginInstance& p)
{
    std::vector<float> values;
    for (auto* param : p.getParameters())
        values.push_back (param->getValue());
    return values;
}

juce::MemoryBlock readFile (const char* relativePath)
{
    juce::MemoryBlock data;
    juce::File (TOLVAR_TEST_DATA_DIR).getChildFile (relativePath).loadFileAsData (data);
    return data;
}

std::unique_ptr<juce::XmlElement> pluginXmlOf (const FormatCase& format, const juce::MemoryBlock& hostState)
{
    const auto own = pluginStateOf (format, hostState);
    return juce::AudioProcessor::getXmlFromBinary (own.getData(), (int) own.getSize());
}

class HostedState : public HostedPlugin
{
protected:
    // Where the host exchanges values with the plug-in only inside blocks (LV2), one silent block
    // delivers what the host set and brings back what the plug-in reports.
    void exchangeValues (juce::AudioPluginInstance& p) const
    {
        if (! GetParam().valuesTravelWithBlocks)
            return;
        juce::AudioBuffer<float> buffer (2, 512);
        buffer.clear();
        juce::MidiBuffer midi;
        p.processBlock (buffer, midi);
    }

    // Sets every parameter from the host to a value that is a setting of its own (0 or 1), in turn,
    // so that most differ from the defaults.
    void setAlternating (juce::AudioPluginInstance& p) const
    {
        const auto& params = p.getParameters();
        for (int i = 0; i < params.size(); ++i)
            params[i]->setValue ((float) (i % 2));
        exchangeValues (p);
    }

    // Prepared and processing a signal, as in a playing session; left prepared.
    static void startPlaying (juce::AudioPluginInstance& p)
    {
        p.prepareToPlay (48000.0, 512);
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        for (int b = 0; b < 8; ++b)
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 512; ++i)
                    buffer.setSample (ch, i, 0.3f * std::sin (0.02f * (float) (b * 512 + i)));
            p.processBlock (buffer, midi);
        }
    }

    // True when, after the bypass fade, a prepared instance returns its input unchanged.
    static bool passesAudioUnchanged (juce::AudioPluginInstance& p)
    {
        p.prepareToPlay (48000.0, 512);
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        float largestDifference = 0.0f;
        for (int b = 0; b < 16; ++b)
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 512; ++i)
                    buffer.setSample (ch, i, 0.25f * std::sin (0.0131f * (float) (b * 512 + i)));
            juce::AudioBuffer<float> input (buffer);
            p.processBlock (buffer, midi);
            for (int ch = 0; b >= 8 && ch < 2; ++ch)
                for (int i = 0; i < 512; ++i)
                    largestDifference = std::max (largestDifference, std::abs (buffer.getSample (ch, i) - input.getSample (ch, i)));
        }
        return largestDifference < 1.0e-6f;
    }
};

// A validator's state-restoration check, for every parameter and for host values that the
// plug-in reads as a setting of its own, as another step of a stepped range, or as the same
// setting as before: note what the host reads, set the host's value, restore the state saved
// before, read again. Every hosted value, not only the one set, must read the restored value.
TEST_P (HostedState, EveryHostedParameterReadsBackTheRestoredValue)
{
    for (const bool running : { false, true })
    {
        SCOPED_TRACE (running ? "prepared and processing" : "fresh");
        auto plugin = load();
        ASSERT_NE (plugin, nullptr);
        if (running)
        {
            setAlternating (*plugin);
            startPlaying (*plugin);
        }

        const auto saved = save (*plugin);
        const auto noted = hostValues (*plugin);
        const auto& params = plugin->getParameters();

        for (int i = 0; i < params.size(); ++i)
        {
            for (const float hostValue : { 0.0f, 0.2f, 0.58f, 1.0f })
            {
                if (hostValue == noted[(size_t) i])
                    continue;

                params[i]->setValue (hostValue);
                exchangeValues (*plugin);
                restore (*plugin, saved);
                exchangeValues (*plugin);

                const auto readBack = hostValues (*plugin);
                for (size_t j = 0; j < readBack.size(); ++j)
                    EXPECT_NEAR (readBack[j], noted[j], 1.0e-4f) << params[(int) j]->getName (100) << " after the host set "
                                                                 << params[i]->getName (100) << " to " << hostValue;
            }
        }
    }
}

TEST_P (HostedState, StateReadsBackAsItWasRestored)
{
    auto source = load();
    ASSERT_NE (source, nullptr);
    setAlternating (*source);
    const auto state = save (*source);

    for (const bool running : { false, true })
    {
        SCOPED_TRACE (running ? "prepared and processing" : "fresh");
        auto target = load();
        ASSERT_NE (target, nullptr);
        if (running)
            startPlaying (*target);
        restore (*target, state);
        EXPECT_EQ (save (*target), state);
    }

    // Also into the instance that wrote it, after the host changed every value.
    for (auto* param : source->getParameters())
        param->setValue (0.58f);
    exchangeValues (*source);
    restore (*source, state);
    EXPECT_EQ (save (*source), state);
}

TEST_P (HostedState, BypassComesBackWithTheState)
{
    auto source = load();
    ASSERT_NE (source, nullptr);
    auto* sourceBypass = findPluginParameter (*source, "bypassOn");
    ASSERT_NE (sourceBypass, nullptr);
    sourceBypass->setValue (1.0f);
    exchangeValues (*source);
    const auto bypassed = save (*source);
    sourceBypass->setValue (0.0f);
    exchangeValues (*source);
    const auto playing = save (*source);

    auto target = load();
    ASSERT_NE (target, nullptr);
    auto* bypass = findPluginParameter (*target, "bypassOn");
    ASSERT_NE (bypass, nullptr);
    restore (*target, bypassed);
    exchangeValues (*target);
    EXPECT_EQ (bypass->getValue(), 1.0f);
    EXPECT_TRUE (passesAudioUnchanged (*target));

    restore (*target, playing);
    exchangeValues (*target);
    EXPECT_EQ (bypass->getValue(), 0.0f);
    EXPECT_FALSE (passesAudioUnchanged (*target));
}

// The committed state was saved before the bypass was part of it: slot B active, with "LOW Drive"
// at 40 and "LOW Grit" at 12.5 (of 0 to 100).
TEST_P (HostedState, StateSavedWithoutBypassLeavesBypassAsItIs)
{
    const auto oldPluginState = readFile ("state/session-saved-without-bypass.bin");
    ASSERT_GT (oldPluginState.getSize(), 0u);

    for (const float bypass : { 1.0f, 0.0f })
    {
        SCOPED_TRACE (bypass > 0.5f ? "bypassed" : "not bypassed");
        auto plugin = load();
        ASSERT_NE (plugin, nullptr);
        auto* bypassParameter = findPluginParameter (*plugin, "bypassOn");
        ASSERT_NE (bypassParameter, nullptr);
        bypassParameter->setValue (bypass);
        exchangeValues (*plugin);
        const auto oldHostState = withPluginState (GetParam(), save (*plugin), oldPluginState);

        restore (*plugin, oldHostState);
        exchangeValues (*plugin);

        EXPECT_EQ (bypassParameter->getValue(), bypass);
        EXPECT_NEAR (findParameter (*plugin, "LOW Drive")->getValue(), 0.4f, 1.0e-4f) << "the state itself was restored";
        EXPECT_NEAR (findParameter (*plugin, "LOW Grit")->getValue(), 0.125f, 1.0e-4f);
        EXPECT_EQ (passesAudioUnchanged (*plugin), bypass > 0.5f);
    }
}

// V3 and the grit tuning are set in the plug-in's tuning panel, not through parameters: the test
// writes them into the state as that panel leaves them. A new instance restored from the saved
// state plays sample for sample what the original plays.
TEST_P (HostedState, TuningAndV3ComeBackWithTheProject)
{
    const auto render = [] (juce::AudioPluginInstance& p) {
        p.prepareToPlay (48000.0, 512);
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        std::vector<float> out;
        for (int b = 0; b < 24; ++b)
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 512; ++i)
                    buffer.setSample (ch, i, 0.5f * std::sin (0.0072f * (float) (b * 512 + i)));
            p.processBlock (buffer, midi);
            out.insert (out.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + 512);
        }
        p.releaseResources();
        return out;
    };

    auto original = load();
    ASSERT_NE (original, nullptr);
    auto* grit = findPluginParameter (*original, "tol");
    ASSERT_NE (grit, nullptr);
    grit->setValue (0.8f);
    exchangeValues (*original);
    const auto untunedState = save (*original);

    auto tunedOwn = pluginXmlOf (GetParam(), untunedState);
    ASSERT_NE (tunedOwn, nullptr);
    tunedOwn->setAttribute ("v3Enabled", "1");
    tunedOwn->setAttribute ("gritDrive", "250");
    tunedOwn->setAttribute ("gritBias", "0.05");
    tunedOwn->setAttribute ("gritFreqLimit", "95.5");
    juce::MemoryBlock tunedBlob;
    juce::AudioProcessor::copyXmlToBinary (*tunedOwn, tunedBlob);
    restore (*original, withPluginState (GetParam(), untunedState, tunedBlob));
    exchangeValues (*original);

    const auto saved = save (*original);
    const auto savedOwn = pluginXmlOf (GetParam(), saved);
    ASSERT_NE (savedOwn, nullptr);
    EXPECT_EQ (savedOwn->getStringAttribute ("gritDrive"), "250") << "the plug-in saves what it holds";
    EXPECT_EQ (savedOwn->getStringAttribute ("v3Enabled"), "1");

    auto reopened = load();
    ASSERT_NE (reopened, nullptr);
    restore (*reopened, saved);
    exchangeValues (*reopened);
    auto untuned = load();
    ASSERT_NE (untuned, nullptr);
    restore (*untuned, untunedState);
    exchangeValues (*untuned);

    const auto expected = render (*original);
    EXPECT_EQ (render (*reopened), expected);
    EXPECT_NE (render (*untuned), expected) << "the tuning is heard";
}

INSTANTIATE_TEST_SUITE_P (Formats, HostedState, bothFormats(), formatName);
} // namespace
