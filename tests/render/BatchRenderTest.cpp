// Batches: several inputs with the same settings into one folder, a summary at the end, and a
// failed file that neither stops the others nor leaves anything behind.

#include "RendererProcess.h"
#include "SoundFiles.h"

#include <gtest/gtest.h>

namespace tolvar::testing
{
namespace
{
// Each test gets its own scratch folder. SetUp makes only the "in" folder, so "out" exists only if
// a run creates it.
class BatchRender : public ::testing::Test
{
protected:
    // Unlike the format tests, no mix setting is added, so the processor's own settings shape the
    // audio. The presets root is a "presets" child of the scratch folder.
    RenderRun render (const juce::StringArray& args) { return runRenderer (args, dir.getChildFile ("presets")); }

    // By default this writes a 24-bit stereo WAV of 8000 frames at 44100 Hz. EXPECT_TRUE is used
    // because gtest's ASSERT macros need a void function, and this one returns the file.
    juce::File makeInput (const juce::String& name, int format = SF_FORMAT_WAV | SF_FORMAT_PCM_24, int channels = 2, int frames = 8000)
    {
        const auto f = inputs.getChildFile (name);
        EXPECT_TRUE (writeSoundFile (f, format, 44100.0, knownSignal (channels, frames, 44100.0)));
        return f;
    }

    // dir, inputs and outputs are initialised in declaration order from scratch. Moving scratch
    // below them would read a folder that does not exist yet.
    ScratchFolder scratch { "tolvar-render-batch" };
    const juce::File& dir = scratch.get();
    const juce::File inputs = dir.getChildFile ("in");
    const juce::File outputs = dir.getChildFile ("out");

    // ASSERT here stops the test before any input is written into a missing folder.
    void SetUp() override { ASSERT_TRUE (inputs.createDirectory()); }
};

TEST_F (BatchRender, ABrokenInputFailsAloneAndTheSummaryTellsWhich)
{
    const auto a = makeInput ("kick.wav");
    const auto broken = inputs.getChildFile ("broken.wav");
    // The text begins like a WAV header but holds no valid one, so the file cannot be read.
    ASSERT_TRUE (broken.replaceWithText ("RIFF but not really"));
    const auto c = makeInput ("bass.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1);

    const auto run = render ({ a.getFullPathName(), broken.getFullPathName(), c.getFullPathName(), "--out-dir", outputs.getFullPathName() });
    // Exit code 1 marks a batch with any failed file, even though two of the three rendered.
    EXPECT_EQ (run.exitCode, 1) << run.out;

    // Each output in its input's format, under its input's name.
    EXPECT_EQ (filesIn (outputs), juce::StringArray ({ "bass.flac", "kick.wav" }));
    // With no --format or --bits, each output keeps its input's container but takes that format's
    // default depth. The 24-bit WAV becomes 32-bit float, and the 16-bit mono FLAC becomes 24-bit
    // FLAC.
    EXPECT_EQ (readSoundFile (outputs.getChildFile ("kick.wav")).info.format, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
    const auto bass = readSoundFile (outputs.getChildFile ("bass.flac"));
    EXPECT_EQ (bass.info.format, SF_FORMAT_FLAC | SF_FORMAT_PCM_24);
    EXPECT_EQ (bass.info.channels, 1);

    // Progress on a pipe is plain lines; the table has a row per input, in order.
    EXPECT_TRUE (run.out.contains ("[1/3] kick.wav: done")) << run.out;
    EXPECT_TRUE (run.out.contains ("[2/3] broken.wav: failed: cannot read")) << run.out;
    EXPECT_TRUE (run.out.contains ("[3/3] bass.flac: done")) << run.out;
    // Table rows start with the bare name and a space. Progress lines start with "[n/3]", so they
    // never match here.
    const auto lines = juce::StringArray::fromLines (run.out);
    int kickRow = -1, brokenRow = -1, bassRow = -1;
    for (int i = 0; i < lines.size(); ++i)
    {
        if (lines[i].startsWith ("kick.wav ") && lines[i].endsWith ("ok")) kickRow = i;
        if (lines[i].startsWith ("broken.wav ") && lines[i].contains ("failed: cannot read")) brokenRow = i;
        if (lines[i].startsWith ("bass.flac ") && lines[i].contains ("FLAC 24-bit") && lines[i].endsWith ("ok")) bassRow = i;
    }
    // kickRow > 0 means the kick row was found and something, such as a header, comes before it.
    // The two equalities require the three rows to be adjacent and in input order.
    EXPECT_TRUE (kickRow > 0 && brokenRow == kickRow + 1 && bassRow == brokenRow + 1) << run.out;
    EXPECT_TRUE (run.out.contains ("2 of 3 files rendered, 1 failed")) << run.out;
}

// --format replaces the extension, so a.wav and b.aiff both end up as .flac. --bits sets 16-bit
// for both.
TEST_F (BatchRender, FormatAndBitsApplyToEveryOutput)
{
    const auto a = makeInput ("a.wav");
    const auto b = makeInput ("b.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16);
    const auto run = render ({ "--format", "FLAC", "--bits", "16", a.getFullPathName(), b.getFullPathName(), "--out-dir", outputs.getFullPathName() });
    ASSERT_EQ (run.exitCode, 0) << run.out;
    EXPECT_TRUE (run.out.contains ("2 of 2 files rendered")) << run.out;
    for (const auto* name : { "a.flac", "b.flac" })
    {
        const auto result = readSoundFile (outputs.getChildFile (name));
        EXPECT_TRUE (result.ok) << name;
        EXPECT_EQ (result.info.format, SF_FORMAT_FLAC | SF_FORMAT_PCM_16) << name;
        EXPECT_EQ (result.info.samplerate, 44100) << name;
    }
}

TEST_F (BatchRender, NeverOverwritesAnInputOrAnEarlierOutput)
{
    const auto a = makeInput ("a.wav");
    const auto b = makeInput ("b.wav");
    const auto alsoA = makeInput ("a.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
    // A byte snapshot of a.wav, so the test can show the refused run left it untouched.
    juce::MemoryBlock before;
    ASSERT_TRUE (a.loadFileAsData (before));

    // Into the inputs' own folder: a.wav and b.wav would replace themselves, and a.flac, turned
    // into a.wav, would replace an input too.
    auto run = render ({ "--format", "wav", a.getFullPathName(), b.getFullPathName(), alsoA.getFullPathName(), "--out-dir", inputs.getFullPathName() });
    // Every file is refused: all three outputs would land on existing inputs, including a.flac,
    // which would become a.wav.
    EXPECT_EQ (run.exitCode, 1) << run.out;
    EXPECT_TRUE (run.out.contains ("is an input file")) << run.out;
    EXPECT_TRUE (run.out.contains ("0 of 3 files rendered, 3 failed")) << run.out;
    juce::MemoryBlock after;
    ASSERT_TRUE (a.loadFileAsData (after));
    EXPECT_EQ (before, after);
    // Only the three inputs remain, so a refused file leaves no partial or temporary output.
    EXPECT_EQ (filesIn (inputs), juce::StringArray ({ "a.flac", "a.wav", "b.wav" })) << "no temporary file left";

    // Into another folder, a.wav and a.flac both become a.wav: the first one wins.
    run = render ({ "--format", "wav", a.getFullPathName(), alsoA.getFullPathName(), "--out-dir", outputs.getFullPathName() });
    // a.flac maps to the same a.wav already claimed by a.wav, so it fails with exit code 1 and
    // only one a.wav is written.
    EXPECT_EQ (run.exitCode, 1) << run.out;
    EXPECT_TRUE (run.out.contains ("is also the output of " + a.getFullPathName())) << run.out;
    EXPECT_EQ (filesIn (outputs), juce::StringArray ({ "a.wav" }));
}

TEST_F (BatchRender, CommandLineMistakesStopTheBatchBeforeAnyFile)
{
    const auto a = makeInput ("a.wav");
    struct Case
    {
        juce::StringArray args;
        const char* message;
    };
    // Each case is caught from the arguments alone. This covers an unwritable extension, a depth
    // FLAC cannot hold, a non-numeric parameter value, no inputs, --demo in a batch, and an
    // --out-dir that names a file.
    const Case cases[] {
        { { "--format", "ogg", a.getFullPathName(), "--out-dir", outputs.getFullPathName() }, "unknown output format '.ogg'" },
        { { "--format", "flac", "--bits", "32f", a.getFullPathName(), "--out-dir", outputs.getFullPathName() }, "FLAC holds 16 or 24-bit samples" },
        { { "--param", "tol=loud", a.getFullPathName(), "--out-dir", outputs.getFullPathName() }, "not a number: 'loud'" },
        { { "--out-dir", outputs.getFullPathName() }, "needs at least one input" },
        { { "--demo", "--out-dir", outputs.getFullPathName() }, "--demo renders one file" },
        { { a.getFullPathName(), "--out-dir", a.getFullPathName() }, "it is a file, not a folder" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.args.joinIntoString (" "));
        const auto run = render (c.args);
        EXPECT_NE (run.exitCode, 0) << run.out;
        EXPECT_TRUE (run.out.contains (c.message)) << run.out;
        // If a.wav is missing after every case, the batch stopped before rendering anything,
        // including in the cases where the input itself was valid.
        EXPECT_FALSE (outputs.getChildFile ("a.wav").exists());
    }
}

TEST_F (BatchRender, AnInputWithoutAWritableFormatNeedsFormat)
{
    // Ogg is read but not written, so the output's default extension .ogg has no writer.
    const auto ogg = makeInput ("take.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    auto run = render ({ ogg.getFullPathName(), "--out-dir", outputs.getFullPathName() });
    EXPECT_EQ (run.exitCode, 1) << run.out;
    EXPECT_TRUE (run.out.contains ("unknown output format '.ogg'")) << run.out;
    EXPECT_TRUE (filesIn (outputs).isEmpty());

    run = render ({ "--format", "aif", ogg.getFullPathName(), "--out-dir", outputs.getFullPathName() });
    ASSERT_EQ (run.exitCode, 0) << run.out;
    // take.ogg becomes take.aif, and since --bits is not given, it takes AIFF's default of float
    // samples.
    EXPECT_EQ (readSoundFile (outputs.getChildFile ("take.aif")).info.format, SF_FORMAT_AIFF | SF_FORMAT_FLOAT);
}

// Files rendered at once are the files rendered one after the other, sample for sample; the
// summary keeps the order of the inputs, whichever file finishes first.
TEST_F (BatchRender, ParallelJobsWriteWhatOneAtATimeWrites)
{
    // The inputs differ in format, channel count and length (3000 to 200000 frames), so parallel
    // jobs finish in an order unlike the input order.
    const juce::File in[] {
        makeInput ("long.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 200000),
        makeInput ("mono.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 1),
        makeInput ("short.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 2, 3000),
        makeInput ("b.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 50000),
        makeInput ("a.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 1, 70000),
    };
    // Both batches use the same preset, parameter and 24-bit depth. Only the job count and the
    // output folder differ.
    const auto batch = [&] (const char* jobs, const juce::File& into) {
        juce::StringArray args { "--jobs", jobs, "--set", "hq=1", "--preset-key", "Factory/Snare Saturated Crack", "--bits", "24" };
        for (const auto& f : in)
            args.add (f.getFullPathName());
        args.addArray ({ "--out-dir", into.getFullPathName() });
        return render (args);
    };
    const auto one = dir.getChildFile ("one"), three = dir.getChildFile ("three");
    const auto serial = batch ("1", one), parallel = batch ("3", three);
    ASSERT_EQ (serial.exitCode, 0) << serial.out;
    ASSERT_EQ (parallel.exitCode, 0) << parallel.out;

    for (const auto* name : { "long.wav", "mono.flac", "short.aiff", "b.wav", "a.wav" })
    {
        SCOPED_TRACE (name);
        const auto a = readSoundFile (one.getChildFile (name)), b = readSoundFile (three.getChildFile (name));
        ASSERT_TRUE (a.ok && b.ok);
        EXPECT_EQ (a.info.format, b.info.format);
        // The difference must be exactly zero: running files at once may not change a single
        // sample.
        EXPECT_EQ (largestDifference (a.audio, b.audio), 0.0);
        // Without this, two silent outputs would also compare equal and the test would pass on
        // nothing.
        EXPECT_GT (a.audio.getMagnitude (0, a.audio.getNumSamples()), 0.01f);

        // Plain lines on a pipe: one when the file starts and one when it ends.
        EXPECT_TRUE (parallel.out.contains ("] " + juce::String (name) + ": rendering")) << parallel.out;
        EXPECT_TRUE (parallel.out.contains ("] " + juce::String (name) + ": done")) << parallel.out;
    }

    // Table rows end in " ok", while progress lines end in "done" or "rendering". So only table
    // rows are kept, each cut down to its first word, the input name.
    const auto rowsOf = [] (const juce::String& out) {
        juce::StringArray rows;
        for (const auto& line : juce::StringArray::fromLines (out))
            if (line.endsWith (" ok"))
                rows.add (line.upToFirstOccurrenceOf (" ", false, false));
        return rows;
    };
    const juce::StringArray inputOrder { "long.wav", "mono.flac", "short.aiff", "b.wav", "a.wav" };
    // Both runs must list rows in input order, even though with three jobs short.aiff may finish
    // before long.wav.
    EXPECT_EQ (rowsOf (parallel.out), inputOrder) << parallel.out;
    EXPECT_EQ (rowsOf (serial.out), inputOrder) << serial.out;
}

// Two inputs of one name from different folders: the table and the problem name each by the
// path given, so that it is clear which is which.
TEST_F (BatchRender, InputsOfTheSameNameAreToldApartByTheirPaths)
{
    ASSERT_TRUE (inputs.getChildFile ("x").createDirectory());
    // Both files are named take.wav, one in "in" and one in "in/x", so both map to the same output
    // in the out folder.
    const auto first = makeInput ("take.wav"), second = makeInput ("x/take.wav");
    const auto run = render ({ first.getFullPathName(), second.getFullPathName(), "--out-dir", outputs.getFullPathName() });
    EXPECT_EQ (run.exitCode, 1) << run.out;
    EXPECT_TRUE (run.out.contains ("its output " + outputs.getChildFile ("take.wav").getFullPathName() + " is also the output of "
                                   + first.getFullPathName())) << run.out;
    const auto lines = juce::StringArray::fromLines (run.out);
    int rows = 0;
    for (const auto& line : lines)
        rows += line.startsWith (first.getFullPathName() + " ") || line.startsWith (second.getFullPathName() + " ");
    EXPECT_EQ (rows, 2) << run.out;
}
} // namespace
} // namespace tolvar::testing
