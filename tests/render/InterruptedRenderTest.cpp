// Stopping a render with Ctrl+C (SIGINT) or SIGTERM leaves no file behind, neither the output
// nor its temporary file, and the exit code says which signal it was.

#include "RendererProcess.h"
#include "SoundFiles.h"

#include <gtest/gtest.h>

#include <thread>

namespace tolvar::testing
{
namespace
{
class InterruptedRender : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (in.createDirectory() && out.createDirectory());
        // Long enough (HQ, block by block) that the signal arrives while it renders.
        for (const auto* name : { "a.wav", "b.wav" })
            ASSERT_TRUE (writeSoundFile (in.getChildFile (name), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 48000.0,
                                         knownSignal (2, 48000 * 60, 48000.0)));
    }

    // Waits until the render has started writing: a hidden temporary file in the folder.
    static bool temporaryAppears (const juce::File& folder, int count)
    {
        for (int waited = 0; waited < 60000; waited += 10)
        {
            int temporaries = 0;
            for (const auto& name : filesIn (folder))
                temporaries += name.startsWith (".") && name.endsWith (".tmp");
            if (temporaries >= count)
                return true;
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
        }
        return false;
    }

    ScratchFolder scratch { "tolvar-render-interrupted" };
    const juce::File in = scratch.get().getChildFile ("in"), out = scratch.get().getChildFile ("out");
};

TEST_F (InterruptedRender, LeavesNothingAndExitsWithTheSignal)
{
    struct Case
    {
        const char* name;
        int signal;
        bool batch;
        int exitCode;
    };
    const Case cases[] {
        { "SIGINT", SIGINT, false, 130 },
        { "SIGTERM", SIGTERM, false, 143 },
        { "SIGINT, two files at once", SIGINT, true, 130 },
        { "SIGTERM, two files at once", SIGTERM, true, 143 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::StringArray args { "--set", "hq=1", "--block", "64" };
        if (c.batch)
            args.addArray ({ "--jobs", "2", in.getChildFile ("a.wav").getFullPathName(), in.getChildFile ("b.wav").getFullPathName(),
                             "--out-dir", out.getFullPathName() });
        else
            args.addArray ({ in.getChildFile ("a.wav").getFullPathName(), out.getChildFile ("a.flac").getFullPathName() });

        RendererProcess renderer (args, scratch.get().getChildFile ("presets"));
        ASSERT_TRUE (temporaryAppears (out, c.batch ? 2 : 1));
        renderer.signal (c.signal);
        const auto run = renderer.finish();

        EXPECT_EQ (run.exitCode, c.exitCode) << run.out;
        EXPECT_TRUE (run.out.contains ("interrupted (" + juce::String (c.name).upToFirstOccurrenceOf (",", false, false) + ")")) << run.out;
        EXPECT_EQ (filesIn (out), juce::StringArray()) << run.out;
        EXPECT_EQ (filesIn (in), juce::StringArray ({ "a.wav", "b.wav" }));
    }
}
} // namespace
} // namespace tolvar::testing
