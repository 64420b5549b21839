// The renderer's state options (--state-in, --preset, --state-out), run as the command a user
// types, against a private presets root.

#include "RendererProcess.h"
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
    tolvar::testing::RenderRun render (const juce::StringArray& args) const
    {
        juce::StringArray command { "--demo", dir.getChildFile ("out.wav").getFullPathName() };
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

TEST_F (RenderState, UnusableFilesAreWarningsThatNameThem)
{
    dir.getChildFile ("bad.state").replaceWithText ("not a state");
    dir.getChildFile ("bad.orv").replaceWithText ("<TolvarPreset><STATE/></TolvarPreset>");

    const auto run = render ({ "--state-in", path ("bad.state"), "--preset", path ("bad.orv"), "--param", "tol=12",
                               "--state-out", path ("out.state") });
    ASSERT_EQ (run.exitCode, 0) << run.out;
    EXPECT_TRUE (run.out.contains ("warning: state file '" + path ("bad.state") + "'")) << run.out;
    EXPECT_TRUE (run.out.contains ("warning: preset file '" + path ("bad.orv") + "'")) << run.out;
    EXPECT_TRUE (run.out.contains ("rendered")) << run.out;
    EXPECT_EQ (activeValue ("out.state", "tol"), "12.0");

    const auto missing = render ({ "--state-in", path ("missing.state") });
    EXPECT_EQ (missing.exitCode, 0) << missing.out;
    EXPECT_TRUE (missing.out.contains ("missing.state")) << missing.out;
}
} // namespace
