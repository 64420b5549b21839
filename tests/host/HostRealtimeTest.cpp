// The built plug-ins are real-time safe as a host runs them: for ten seconds an audio thread
// processes 64-frame blocks at 48 kHz and automates all eighteen parameters in every block,
// through JUCE's own hosting (VST3: the parameter changes of each process call; LV2: patch:Set
// messages on the control port), while the message thread loads presets and switches slots in the
// editor, saves the state and restores saved states. Inside the plug-in's processing nothing may
// allocate, free, wait, sleep or write, and the only locks are JUCE's own listener and callback
// locks (RealtimeVerdict.h). The first block is not recorded: it may set up thread-local storage.

#include "HostedPlugin.h"
#include "HostedWindow.h"
#include "PluginStateInHostState.h"
#include "RealtimeVerdict.h"

#include <atomic>
#include <map>
#include <set>
#include <thread>

namespace tolvar::hosttest
{
namespace
{
using testing::RealtimeCall;

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 64;
constexpr long blocksToRun = 7500; // ten seconds

struct RealtimeRun
{
    const char* name;
    FormatCase format;
    bool editorOpen;
    bool hq;
};

std::ostream& operator<< (std::ostream& os, const RealtimeRun& r) { return os << r.name; }

juce::File pluginBinary (const FormatCase& format)
{
    if (format.valuesTravelWithBlocks) // LV2: the private HOME's copy of the built bundle, or the installed one
        return lv2BundleLoaded().getChildFile ("libTolvar.so");
    return juce::File (vst3Bundle()).getChildFile ("Contents/x86_64-linux/Tolvar.so");
}

// Each parameter sweeps its whole range up and down, at its own pace (2 to 9 s per sweep): a
// new value in every block, steps of the switches and choices now and then.
float automationValue (size_t parameter, long block)
{
    const auto period = 1500.0 + 300.0 * (double) parameter;
    const auto phase = std::fmod ((double) block / period + (double) parameter / 18.0, 1.0);
    return (float) (1.0 - std::abs (2.0 * phase - 1.0));
}

//==============================================================================
// A transport that plays from the start, as a host's does while a session plays.
class PlayingTransport : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo position;
        position.setIsPlaying (true);
        position.setBpm (120.0);
        position.setTimeInSamples (samples);
        position.setTimeInSeconds ((double) samples / sampleRate);
        return position;
    }

    void advance (int numSamples) { samples += numSamples; }

private:
    juce::int64 samples = 0; // the audio thread's alone: the host reads it inside processBlock
};

//==============================================================================
// The audio thread: blocks at the pace of a 48 kHz device, the parameters set before each block
// as a host's automation does, every block but the first recorded while the plug-in processes it.
class AudioThread
{
public:
    AudioThread (juce::AudioPluginInstance& p, std::vector<juce::AudioProcessorParameter*> params, CallSiteRecorder& r)
        : plugin (p), parameters (std::move (params)), recorder (r)
    {
        thread = std::thread ([this] { run(); });
    }

    ~AudioThread() { join(); }

    void join()
    {
        if (thread.joinable())
            thread.join();
    }

    bool isFinished() const { return finished.load(); }
    long recordedBlocks() const { return recorded; }
    bool outputWasFinite() const { return finite; }

private:
    void run()
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        PlayingTransport transport;
        plugin.setPlayHead (&transport);
        const auto period = std::chrono::nanoseconds ((long long) (1.0e9 * blockSize / sampleRate));
        auto due = std::chrono::steady_clock::now();

        for (long block = 0; block < blocksToRun; ++block)
        {
            for (size_t i = 0; i < parameters.size(); ++i)
                parameters[i]->setValue (automationValue (i, block));
            for (int ch = 0; ch < 2; ++ch)
                for (int n = 0; n < blockSize; ++n)
                    buffer.setSample (ch, n, 0.25f * std::sin (0.0131f * (float) (block * blockSize + n) * (float) (ch + 1)));

            {
                // As a host's audio callback does, around the plug-in's processing only.
                const juce::ScopedLock hostLock (plugin.getCallbackLock());
                if (block > 0)
                    recorder.start();
                plugin.processBlock (buffer, midi);
                recorder.stop();
            }

            transport.advance (blockSize);
            recorded += block > 0 ? 1 : 0;
            for (int ch = 0; ch < 2; ++ch)
                finite = finite && std::isfinite (buffer.getMagnitude (ch, 0, blockSize));
            due += period;
            std::this_thread::sleep_until (due);
        }
        plugin.setPlayHead (nullptr);
        finished = true;
    }

    juce::AudioPluginInstance& plugin;
    const std::vector<juce::AudioProcessorParameter*> parameters;
    CallSiteRecorder& recorder;
    std::thread thread;
    std::atomic<bool> finished { false };
    long recorded = 0;
    bool finite = true;
};

//==============================================================================
// What a saved state says about the slots.
struct SessionView
{
    bool isStateA = true, hq = false;
    juce::String presetA, presetB;

    juce::String activePreset() const { return isStateA ? presetA : presetB; }
};

class HostSession
{
public:
    HostSession (juce::AudioPluginInstance& p, const RealtimeRun& r) : plugin (p), run (r) {}

    juce::MemoryBlock save()
    {
        juce::MemoryBlock state;
        plugin.getStateInformation (state);
        views.push_back (viewOf (state));
        return state;
    }

    void restore (juce::MemoryBlock state)
    {
        if (run.hq)
            state = withHq (state);
        plugin.setStateInformation (state.getData(), (int) state.getSize());
    }

    juce::MemoryBlock withHq (const juce::MemoryBlock& hostState) const
    {
        const auto own = pluginStateOf (run.format, hostState);
        auto xml = juce::AudioProcessor::getXmlFromBinary (own.getData(), (int) own.getSize());
        if (xml == nullptr)
            return hostState;
        xml->setAttribute ("hq", "1");
        juce::MemoryBlock changed;
        juce::AudioProcessor::copyXmlToBinary (*xml, changed);
        return withPluginState (run.format, hostState, changed);
    }

    SessionView viewOf (const juce::MemoryBlock& hostState) const
    {
        const auto own = pluginStateOf (run.format, hostState);
        const auto xml = juce::AudioProcessor::getXmlFromBinary (own.getData(), (int) own.getSize());
        SessionView view;
        if (xml == nullptr)
        {
            ADD_FAILURE() << "a saved state without the plug-in's own";
            return view;
        }
        view.isStateA = xml->getBoolAttribute ("isStateA", true);
        view.hq = xml->getBoolAttribute ("hq", false);
        if (auto* ui = xml->getChildByName ("UI"))
        {
            view.presetA = ui->getStringAttribute ("presetA");
            view.presetB = ui->getStringAttribute ("presetB");
        }
        return view;
    }

    // The slots and presets the saved states showed.
    std::set<juce::String> presetsSeen() const
    {
        std::set<juce::String> keys;
        for (const auto& v : views)
            keys.insert (v.activePreset());
        return keys;
    }

    bool sawBothSlots() const
    {
        return std::any_of (views.begin(), views.end(), [] (auto& v) { return v.isStateA; })
               && std::any_of (views.begin(), views.end(), [] (auto& v) { return ! v.isStateA; });
    }

    bool allSavedWithHq() const
    {
        return std::all_of (views.begin(), views.end(), [] (auto& v) { return v.hq; });
    }

    std::vector<SessionView> views;

private:
    juce::AudioPluginInstance& plugin;
    const RealtimeRun& run;
};

//==============================================================================
// A user's click on the editor's top bar, through the X server as a mouse makes it.
namespace topBar
{
const juce::Point<int> nextPreset { 643, 32 }, slotA { 689, 32 }, slotB { 723, 32 };
}

bool clickOn (juce::Component& window, juce::Point<int> where)
{
    juce::ChildProcess xdotool;
    const auto id = juce::String ((juce::pointer_sized_int) window.getWindowHandle());
    return xdotool.start (juce::StringArray { "xdotool", "mousemove", "--window", id, juce::String (where.x),
                                              juce::String (where.y), "click", "1" })
           && xdotool.waitForProcessToFinish (5000) && xdotool.getExitCode() == 0;
}

//==============================================================================
class RealtimeInHost : public ::testing::TestWithParam<RealtimeRun>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (usePrivateHome());
        userSettingsFile().deleteFile(); // the editor at 100 %, where the clicks below land
        format = GetParam().format.makeFormat();
    }

    std::vector<juce::AudioProcessorParameter*> automatedParameters (juce::AudioPluginInstance& plugin)
    {
        std::vector<juce::AudioProcessorParameter*> found;
        for (auto* id : pluginParameterIds)
        {
            found.push_back (findPluginParameter (plugin, id));
            EXPECT_NE (found.back(), nullptr) << id;
        }
        return found;
    }

    // States of the session as a user leaves them: presets loaded and slots switched in the
    // editor, saved after each step.
    std::vector<juce::MemoryBlock> statesMadeInTheEditor (juce::Component& window, HostSession& session)
    {
        std::vector<juce::MemoryBlock> states { session.save() };
        for (auto where : { topBar::nextPreset, topBar::slotB, topBar::nextPreset, topBar::nextPreset, topBar::slotA })
        {
            EXPECT_TRUE (clickOn (window, where)) << "xdotool could not click";
            pump (300);
            states.push_back (session.save());
        }
        return states;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    std::unique_ptr<juce::AudioPluginFormat> format;
};

TEST_P (RealtimeInHost, TenSecondsOfAutomationMakeNoForbiddenCallInsideThePlugin)
{
    const auto& run = GetParam();
    auto plugin = loadPlugin (*format, run.format, sampleRate, blockSize);
    ASSERT_NE (plugin, nullptr);
    HostSession session (*plugin, run);

    auto editor = openWindow (*plugin);
    ASSERT_NE (editor, nullptr);
    const auto states = statesMadeInTheEditor (*editor, session);
    ASSERT_GE (session.presetsSeen().size(), 3u) << "the clicks did not load presets";
    ASSERT_TRUE (session.sawBothSlots()) << "the clicks did not switch slots";
    if (! run.editorOpen)
        closeWindow (editor);

    session.restore (states.front());
    plugin->prepareToPlay (sampleRate, blockSize);
    const auto parameters = automatedParameters (*plugin);
    ASSERT_EQ (std::count (parameters.begin(), parameters.end(), nullptr), 0);

    CallSiteRecorder recorder (pluginBinary (run.format));
    ASSERT_TRUE (recorder.watchesLoadedObject()) << pluginBinary (run.format).getFullPathName() << " is not loaded";
    session.views.clear();

    AudioThread audio (*plugin, parameters, recorder);
    // Meanwhile on the message thread, one step every ~100 ms: with the editor, a preset, a save,
    // slot B, a save, a saved state restored, a preset and slot A; without it, saves and restores
    // of the states made before (presets in both slots, either slot active).
    for (int step = 0; ! audio.isFinished(); ++step)
    {
        const auto cycle = step / (run.editorOpen ? 8 : 2);
        switch (run.editorOpen ? step % 8 : (step % 2 == 0 ? 1 : 4))
        {
            case 0: case 5: clickOn (*editor, topBar::nextPreset); break;
            case 1: case 3: case 7: session.save(); break;
            case 2: clickOn (*editor, topBar::slotB); break;
            case 4: session.restore (states[(size_t) cycle % states.size()]); break;
            case 6: clickOn (*editor, topBar::slotA); break;
        }
        pump (100);
    }
    audio.join();
    session.save();
    if (editor != nullptr)
        closeWindow (editor);

    EXPECT_TRUE (audio.outputWasFinite());
    EXPECT_EQ (audio.recordedBlocks(), blocksToRun - 1);
    EXPECT_GE (session.presetsSeen().size(), 2u) << "the message thread's presets did not arrive";
    EXPECT_TRUE (session.sawBothSlots()) << "the message thread's slot switches did not arrive";
    if (run.hq)
        EXPECT_TRUE (session.allSavedWithHq());

    const auto sites = recorder.sites();
    EXPECT_EQ (recorder.overflow(), 0);

    // Every block carries all eighteen values; the plug-in notifies its listeners of those that
    // change what it holds (not every block for a switch, a choice or a stepped range), each
    // through the parameter's listener lock. Fewer than half of them per block would mean that the
    // automation did not arrive.
    std::map<const AllowedLock*, long> allowedCounts;
    long hostCalls = 0;
    for (const auto& site : sites)
    {
        if (! site.insideWatched)
            hostCalls += site.count;
        else if (auto* allowed = allowedLockAt (site))
            allowedCounts[allowed] += site.count;
    }
    EXPECT_GE (allowedCounts[&allowedLocks[0]], (long) std::size (pluginParameterIds) / 2 * audio.recordedBlocks())
        << "the automation did not reach the plug-in in every block";

    std::cout << run.name << ": " << audio.recordedBlocks() << " blocks recorded\n";
    for (const auto& [allowed, count] : allowedCounts)
        std::cout << "  allowed: " << count << " x " << allowed->what << "\n";
    std::cout << "  the host's own calls around the plug-in: " << hostCalls << "\n";
    for (const auto& site : sites)
        if (! site.insideWatched)
            std::cout << "  " << describe (site, 4) << "\n";

    for (const auto* site : forbiddenCalls (sites))
        ADD_FAILURE() << describe (*site, 16);
}

const RealtimeRun runs[] {
    { "VST3_EditorOpen", vst3Format(), true, false },  { "VST3_EditorClosed", vst3Format(), false, false },
    { "VST3_EditorOpenHq", vst3Format(), true, true }, { "LV2_EditorOpen", lv2Format(), true, false },
    { "LV2_EditorClosed", lv2Format(), false, false }, { "LV2_EditorOpenHq", lv2Format(), true, true },
};

std::string runName (const ::testing::TestParamInfo<RealtimeRun>& r) { return r.param.name; }

INSTANTIATE_TEST_SUITE_P (Runs, RealtimeInHost, ::testing::ValuesIn (runs), runName);
} // namespace
} // namespace tolvar::hosttest
