// The renderer's state options (--state-in, --preset, --state-out), run as the command a user
// types, against a private presets root.

#include "RendererProcess.h"
#include "SoundFiles.h"
#include "core/TolvarAudioProcessor.h"
#include "state/SlotBlob.h"
#include "state/Snapshot.h"
#include "state/StateBlob.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

namespace
{
using tolvar::testing::rendererBinary;

class RenderState : public ::testing::Test
{
protected:
    // A quiet input: no preset here drives it past full scale, which would add a warning.
    void SetUp() override { ASSERT_TRUE (tolvar::testing::writeSoundFile (input, SF_FORMAT_WAV | SF_FORMAT_PCM_24, 48000.0,
                                                                          tolvar::testing::knownSignal (2, 4800, 48000.0, 0.03f))); }

    tolvar::testing::RenderRun render (const juce::StringArray& args) const
    {
        juce::StringArray command { input.getFullPathName(), dir.getChildFile ("out.wav").getFullPathName() };
        command.addArray (args);
        return tolvar::testing::runRenderer (command, dir.getChildFile ("Presets"));
    }

    juce::String path (const char* name) const { return dir.getChildFile (name).getFullPathName(); }

    // The real value of a parameter in the active slot of a saved state file.
    juce::String activeValue (const char* stateFile, const char* paramId) const
    {
        juce::MemoryBlock blob;
        dir.getChildFile (stateFile).loadFileAsData (blob);
        const auto state = tolvar::readStateBlob (blob.getData(), blob.getSize());
        if (! state)
            return "no state";
        const auto& block = state->blocks[state->isStateA ? 0 : 1];
        return tolvar::decodeSlotBlob (*block).getChildWithProperty (tolvar::tags::id, juce::String (paramId))[tolvar::tags::value].toString();
    }

    const juce::File renderer = rendererBinary();
    tolvar::testing::ScratchFolder scratch { "tolvar-render-state" };
    const juce::File& dir = scratch.get();
    const juce::File input = dir.getChildFile ("in.wav");
};

TEST_F (RenderState, StateWrittenAfterRenderingRestoresIdentically)
{
    ASSERT_TRUE (renderer.existsAsFile()) << renderer.getFullPathName();
    auto run = render ({ "--param", "tol=33", "--state-out", path ("first.state") });
    ASSERT_EQ (run.exitCode, 0) << run.out;
    EXPECT_EQ (activeValue ("first.state", "tol"), "33.0");

    run = render ({ "--state-in", path ("first.state"), "--state-out", path ("second.state") });
    ASSERT_EQ (run.exitCode, 0) << run.out;
    EXPECT_EQ (dir.getChildFile ("first.state").loadFileAsString(), dir.getChildFile ("second.state").loadFileAsString());

    // The grit tuning and V3 travel with the state, and a slot edited only by them keeps its mark.
    run = render ({ "--set", "gritDrive=250", "--set", "v3Enabled=1", "--state-out", path ("tuned.state") });
    ASSERT_EQ (run.exitCode, 0) << run.out;
    run = render ({ "--state-in", path ("tuned.state"), "--state-out", path ("tuned-again.state") });
    ASSERT_EQ (run.exitCode, 0) << run.out;
    juce::MemoryBlock tuned, tunedAgain;
    dir.getChildFile ("tuned.state").loadFileAsData (tuned);
    dir.getChildFile ("tuned-again.state").loadFileAsData (tunedAgain);
    EXPECT_EQ (tuned, tunedAgain) << "byte for byte";
    const auto state = tolvar::readStateBlob (tunedAgain.getData(), tunedAgain.getSize());
    ASSERT_TRUE (state.has_value());
    EXPECT_EQ (state->grit.drive, 250.0f);
    EXPECT_TRUE (state->v3Enabled);
    ASSERT_TRUE (state->records.has_value());
    EXPECT_TRUE ((*state->records)[0].dirty);
}

TEST_F (RenderState, OptionsApplyInOrderStateThenPresetThenParameters)
{
    ASSERT_EQ (render ({ "--param", "tol=33", "--param", "bassDrive=5", "--state-out", path ("base.state") }).exitCode, 0);
    dir.getChildFile ("p.orv").replaceWithText ("<TolvarParams><PARAM id=\"tol\" value=\"44\"/><PARAM id=\"headroom\" value=\"0.25\"/></TolvarParams>");

    const auto run = render ({ "--param", "headroom=0.75", "--state-in", path ("base.state"), "--preset", path ("p.orv"),
                               "--state-out", path ("out.state") });
    ASSERT_EQ (run.exitCode, 0) << run.out;
    EXPECT_EQ (activeValue ("out.state", "bassDrive"), "5.0");  // from the state
    EXPECT_EQ (activeValue ("out.state", "tol"), "44.0");       // the preset over the state
    EXPECT_EQ (activeValue ("out.state", "headroom"), "0.75");  // --param over the preset
}

// A state or preset file that cannot be used would render with other settings than the script
// asked for: the run stops, names the file and the reason, and writes nothing.
TEST_F (RenderState, UnusableStateOrPresetFilesStopTheRun)
{
    dir.getChildFile ("bad.state").replaceWithText ("not a state");
    dir.getChildFile ("bad.orv").replaceWithText ("<TolvarPreset><STATE/></TolvarPreset>");
    struct Case
    {
        const char* option;
        const char* file;
        const char* message;
    };
    const Case cases[] {
        { "--state-in", "bad.state", "holds no plug-in state this version can use" },
        { "--state-in", "missing.state", ": not found" },
        { "--state-in", ".", ": it is a directory" },
        { "--preset", "bad.orv", "is not a preset: it holds no TolvarParams settings" },
        { "--preset", "missing.orv", ": not found" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.file);
        const auto run = render ({ c.option, path (c.file), "--state-out", path ("out.state") });
        EXPECT_EQ (run.exitCode, 1) << run.out;
        EXPECT_TRUE (run.out.contains (path (c.file))) << run.out;
        EXPECT_TRUE (run.out.contains (c.message)) << run.out;
        EXPECT_FALSE (dir.getChildFile ("out.wav").exists());
        EXPECT_FALSE (dir.getChildFile ("out.state").exists());
    }
}

// The state a DAW would get: read back into a processor, the active slot shows the preset that
// was loaded, edited (" *") exactly when --preset, --param or --set changed its sound, and slot B
// holds Factory/Default, unedited.
TEST_F (RenderState, StateOutReadsBackWithTheLoadedPresetAndItsEdits)
{
    dir.getChildFile ("louder.orv").replaceWithText ("<TolvarParams><PARAM id=\"tol\" value=\"44\"/></TolvarParams>");
    struct Case
    {
        juce::StringArray args;
        const char* key;
        bool edited;
    };
    const auto kick = "Factory/Kick Drum Huge";
    const Case cases[] {
        { {}, "Factory/Default", false },
        { { "--set", "hq=0" }, "Factory/Default", false },
        { { "--set", "hq=1" }, "Factory/Default", true },
        { { "--preset", path ("louder.orv") }, "Factory/Default", true },
        { { "--preset-key", kick }, kick, false },
        { { "--preset-key", kick, "--param", "bassFrequency=45.02375" }, kick, false },
        { { "--preset-key", kick, "--param", "bassDrive=12" }, kick, true },
        { { "--preset-key", kick, "--set", "v3Enabled=1" }, kick, true },
        { { "--preset-key", kick, "--set", "gritBias=0.18" }, kick, false },
    };

    tolvar::TolvarAudioProcessor factoryDefault;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.args.joinIntoString (" "));
        auto args = c.args;
        args.addArray ({ "--state-out", path ("out.state") });
        const auto run = render (args);
        ASSERT_EQ (run.exitCode, 0) << run.out;

        juce::MemoryBlock blob;
        ASSERT_TRUE (dir.getChildFile ("out.state").loadFileAsData (blob));
        tolvar::TolvarAudioProcessor restored;
        restored.setStateInformation (blob.getData(), (int) blob.getSize());

        ASSERT_TRUE (restored.isStateA());
        EXPECT_EQ (restored.getPresetKey (0), c.key);
        EXPECT_EQ (restored.getSlotInfo (0).dirty, c.edited);
        EXPECT_EQ (restored.getPresetKey (1), "Factory/Default");
        EXPECT_FALSE (restored.getSlotInfo (1).dirty);

        juce::MemoryBlock slotB;
        ASSERT_TRUE (restored.getSlotSnapshot (1, slotB));
        const auto b = tolvar::decodeSlotBlob (slotB);
        for (auto* id : tolvar::ids::trackedIds)
        {
            const auto value = tolvar::realValueIn (b, id);
            ASSERT_TRUE (value.has_value()) << id;
            EXPECT_FLOAT_EQ (*value, factoryDefault.parameters.getParameter (id)->convertFrom0to1 (
                                         factoryDefault.parameters.getParameter (id)->getValue()))
                << id;
        }
    }
}
} // namespace
