// The renderer as a user runs it: what it writes, and how every kind of bad input is refused
// with a message that names the problem and no output file left behind.

#include "RendererProcess.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <gtest/gtest.h>

namespace tolvar::testing
{
namespace
{
// Each test gets its own scratch folder, used both for the input and output files and as the
// parent of the presets root. Every check on what a run left behind looks only at this folder.
class RenderCommand : public ::testing::Test
{
protected:
    // Every run is pointed at a presets root named "presets" inside the scratch folder. This is
    // why filesLeft drops that one name.
    RenderRun render (const juce::StringArray& args) { return runRenderer (args, dir.getChildFile ("presets")); }

    // Each channel gets a 0.3-amplitude sine at 0.02 rad per sample times (channel + 1), so the
    // channels differ and any sample can be predicted. For example, mono sample 10006 is
    // 0.3·sin(200.12). The file is written as 24-bit PCM.
    juce::File writeWav (const juce::String& name, int channels, int samples, double sampleRate = 44100.0)
    {
        const auto file = dir.getChildFile (name);
        juce::AudioBuffer<float> audio (channels, samples);
        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < samples; ++i)
                audio.setSample (ch, i, 0.3f * std::sin (0.02f * (float) i * (float) (ch + 1)));
        juce::WavAudioFormat wav;
        // The writer takes over the released stream. The WAV file is only complete once the writer
        // is destroyed when this function returns.
        std::unique_ptr<juce::AudioFormatWriter> writer (
            wav.createWriterFor (file.createOutputStream().release(), sampleRate, (unsigned) channels, 24, {}, 0));
        EXPECT_NE (writer, nullptr);
        writer->writeFromAudioSampleBuffer (audio, 0, samples);
        return file;
    }

    // Returns null when the file is not a WAV the reader can parse. With true, the stream is
    // deleted if opening fails, so nothing leaks on that path.
    std::unique_ptr<juce::AudioFormatReader> readWav (const juce::File& file)
    {
        juce::WavAudioFormat wav;
        return std::unique_ptr<juce::AudioFormatReader> (wav.createReaderFor (file.createInputStream().release(), true));
    }

    // Everything in the folder except the presets root: what a run left behind.
    juce::StringArray filesLeft()
    {
        // Whether the renderer created the presets root depends on the command. Removing it leaves
        // only the audio and temporary files, so before and after snapshots compare what a run
        // wrote.
        auto names = filesIn (dir);
        names.removeString ("presets");
        return names;
    }

    // Members are built in declaration order, so scratch exists before dir is bound to its folder.
    // Moving dir above scratch would bind it to an unbuilt object.
    ScratchFolder scratch { "tolvar-render-test" };
    const juce::File& dir = scratch.get();
};

TEST_F (RenderCommand, DemoWritesAStereoFloatFileAndASummary)
{
    // Checks that the binary was built. Without this, every later failure would point at the
    // render instead.
    ASSERT_TRUE (rendererBinary().existsAsFile());
    const auto out = dir.getChildFile ("demo.wav");
    const auto run = render ({ "--demo", out.getFullPathName() });
    ASSERT_EQ (run.exitCode, 0) << run.out;

    auto reader = readWav (out);
    ASSERT_NE (reader, nullptr);
    EXPECT_EQ (reader->numChannels, 2u);
    EXPECT_EQ (reader->bitsPerSample, 32u);
    EXPECT_TRUE (reader->usesFloatingPointData);
    EXPECT_EQ (reader->sampleRate, 48000.0);
    // 48000 * 5 = 240000 samples, so the demo must last longer than five seconds.
    EXPECT_GT (reader->lengthInSamples, 48000 * 5);

    juce::AudioBuffer<float> audio (2, (int) reader->lengthInSamples);
    // Reads all samples from reader position 0 into channel 0 onwards, filling both left and
    // right.
    reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
    // A peak above 0.1 (about -20 dBFS) rules out a silent or near-silent render.
    EXPECT_GT (audio.getMagnitude (0, 0, audio.getNumSamples()), 0.1f);

    // The summary line: duration, peak per channel in dBFS, real-time factor.
    EXPECT_TRUE (run.out.contains ("rendered ")) << run.out;
    EXPECT_TRUE (run.out.contains ("L ") && run.out.contains ("R ") && run.out.contains ("dBFS")) << run.out;
    EXPECT_TRUE (run.out.contains ("x real time")) << run.out;
    // Only the output itself may remain: no temporary file from the write.
    EXPECT_EQ (filesLeft(), juce::StringArray ({ "demo.wav" }));
}

TEST_F (RenderCommand, VersionPrintsTheBuildsVersionAndRendersNothing)
{
    const auto out = dir.getChildFile ("out.wav");
    // A full demo command is given along with --version, so this shows that --version wins over
    // rendering.
    const auto run = render ({ "--demo", out.getFullPathName(), "--version" });
    EXPECT_EQ (run.exitCode, 0) << run.out;
    // The version comes from the build's macro. The space after it separates the version from
    // whatever the line prints next.
    EXPECT_TRUE (run.out.startsWith (juce::String ("tolvar-render ") + TOLVAR_VERSION_STRING + " ")) << run.out;
    // The first newline must be the last character, so the output is exactly one line. For
    // example, a 30-character output must have its only '\n' at index 29.
    EXPECT_EQ (run.out.indexOfChar ('\n'), run.out.length() - 1) << "one line";
    EXPECT_TRUE (filesLeft().isEmpty());
}

TEST_F (RenderCommand, MonoInputGivesMonoOutputOfTheSameLengthInAnyBlockSize)
{
    // 10007 is prime, so only block size 1 divides it evenly. Block 333 gives 30 full blocks and
    // one of 17, block 512 gives 19 blocks and one of 279, and block 65536 gives a single short
    // block.
    const auto in = writeWav ("in.wav", 1, 10007, 44100.0);
    for (auto block : { "1", "333", "512", "65536" })
    {
        const auto out = dir.getChildFile (juce::String ("out") + block + ".wav");
        // globalMix=0 makes the expected output the input itself, which the check below relies on.
        const auto run = render ({ "--block", block, "--param", "globalMix=0", in.getFullPathName(), out.getFullPathName() });
        ASSERT_EQ (run.exitCode, 0) << run.out;
        auto reader = readWav (out);
        ASSERT_NE (reader, nullptr);
        EXPECT_EQ (reader->numChannels, 1u);
        EXPECT_EQ (reader->sampleRate, 44100.0);
        EXPECT_EQ (reader->lengthInSamples, 10007);

        // At 0 % mix the output is the input: every block was processed, the last one shorter.
        juce::AudioBuffer<float> audio (1, 10007);
        reader->read (&audio, 0, 10007, 0, true, true);
        // The very last sample comes from the shortest, final block. The 1e-4 tolerance is far
        // above the 24-bit step (about 1.2e-7), so only a dropped or unprocessed tail fails.
        EXPECT_NEAR (audio.getSample (0, 10006), 0.3f * std::sin (0.02f * 10006.0f), 1.0e-4f) << block;
    }
}

TEST_F (RenderCommand, ParametersAndSettingsChangeTheSound)
{
    const auto in = writeWav ("in.wav", 2, 44100);
    const auto plain = dir.getChildFile ("plain.wav"), driven = dir.getChildFile ("driven.wav");
    ASSERT_EQ (render ({ in.getFullPathName(), plain.getFullPathName() }).exitCode, 0);
    // Heavy drive, gain and extra settings are set together so the result must differ clearly from
    // the default render of the same input.
    const auto run = render ({ "--param", "clipMode=AGGRO", "--param", "inputGain=18", "--param", "tol=60",
                               "--set", "v3Enabled=1", "--set", "gritBias=0.3", in.getFullPathName(), driven.getFullPathName() });
    ASSERT_EQ (run.exitCode, 0) << run.out;

    auto a = readWav (plain), b = readWav (driven);
    juce::AudioBuffer<float> x (2, 44100), y (2, 44100);
    a->read (&x, 0, 44100, 0, true, true);
    b->read (&y, 0, 44100, 0, true, true);
    float difference = 0.0f;
    // Only channel 0 is compared. A largest difference above 0.05 is about a sixth of the input's
    // 0.3 peak.
    for (int i = 0; i < 44100; ++i)
        difference = std::max (difference, std::abs (x.getSample (0, i) - y.getSample (0, i)));
    EXPECT_GT (difference, 0.05f);
    // An input gain of +18 dB would take a 0.3 peak to about 2.4 without limiting, so a magnitude
    // at or below 1.0 shows the limiter acted.
    EXPECT_LE (y.getMagnitude (0, 44100), 1.0f); // the limiter holds +18 dB of input below full scale
}

// With hq=1 the output lines up with the input as a host that compensates the latency lines it up:
// a dry mix is the input itself to the last sample, and the wet sound is the standard one, not late.
TEST_F (RenderCommand, HqOutputLinesUpWithTheInput)
{
    const auto in = writeWav ("in.wav", 2, 20000, 48000.0);
    // Reads a whole file into a buffer of its length. This assumes the file is readable, which the
    // exit-code assertions below establish first.
    auto read = [&] (const juce::File& file)
    {
        auto reader = readWav (file);
        juce::AudioBuffer<float> audio (2, (int) reader->lengthInSamples);
        reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
        return audio;
    };
    const auto dry = dir.getChildFile ("dry.wav"), standard = dir.getChildFile ("standard.wav"), hq = dir.getChildFile ("hq.wav");
    // Three renders: dry (hq with 0 % mix), standard (hq off) and hq. Each one runs only if the
    // previous one succeeded.
    ASSERT_EQ (render ({ "--set", "hq=1", "--param", "globalMix=0", in.getFullPathName(), dry.getFullPathName() }).exitCode, 0);
    ASSERT_EQ (render ({ "--set", "hq=0", in.getFullPathName(), standard.getFullPathName() }).exitCode, 0);
    ASSERT_EQ (render ({ "--set", "hq=1", in.getFullPathName(), hq.getFullPathName() }).exitCode, 0);

    const auto x = read (in), d = read (dry), s = read (standard), h = read (hq);
    // Output length equal to the input's shows the hq latency is compensated, not left as extra
    // samples.
    ASSERT_EQ (d.getNumSamples(), 20000);
    ASSERT_EQ (h.getNumSamples(), 20000);
    int mismatches = 0;
    double difference = 0.0, level = 0.0;
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 20000; ++i)
        {
            // Exact equality is required: a dry mix must reproduce the 24-bit input bit for bit.
            mismatches += d.getSample (ch, i) != x.getSample (ch, i);
            // Energy is summed only from sample 4800 on, which is 0.1 s at 48 kHz, so the opening
            // tenth of a second is left out of the hq-against-standard comparison.
            if (i >= 4800)
            {
                difference += std::pow (h.getSample (ch, i) - s.getSample (ch, i), 2.0);
                level += std::pow (s.getSample (ch, i), 2.0);
            }
        }
    EXPECT_EQ (mismatches, 0);
    // The error-to-signal ratio must be below -40 dB, that is, difference energy under 0.01 % of
    // the signal's. A 1 % error would give -20 dB and fail, as would hq output shifted by a few
    // samples.
    EXPECT_LT (10.0 * std::log10 (difference / level), -40.0);
}

struct ErrorCase
{
    const char* name;
    // Builds the arguments from the folder the test runs in, so a case can name files inside it.
    std::function<juce::StringArray (const juce::File& dir)> args;
    const char* expectedInMessage;
    int exitCode; // 1 for files, 2 for the command line
};

TEST_F (RenderCommand, EveryErrorIsNamedAndLeavesNoFile)
{
    // The bad inputs are made once, before the table. They are therefore part of every case's
    // "before" snapshot and never count as left behind.
    const auto stereo = writeWav ("stereo.wav", 2, 1000);
    const auto threeChannels = writeWav ("three.wav", 3, 1000);
    const auto notWav = dir.getChildFile ("text.wav");
    notWav.replaceWithText ("this is not audio");
    const auto notFlac = dir.getChildFile ("text.flac");
    // The text starts with the FLAC stream marker, so only the content, not the first bytes, shows
    // it is not a FLAC file.
    notFlac.replaceWithText ("fLaC but not really");
    const auto empty = dir.getChildFile ("empty.wav");
    // create() leaves a zero-length file, which must be reported as empty rather than as
    // unreadable.
    empty.create();
    const auto truncated = dir.getChildFile ("truncated.wav");
    {
        juce::MemoryBlock bytes;
        stereo.loadFileAsData (bytes);
        // Keeps only the first 30 bytes of a valid WAV, so the file has the right start but an
        // incomplete header.
        truncated.replaceWithData (bytes.getData(), 30); // the header is cut off
    }

    // Most cases write to out.wav in the scratch folder. That file must never appear after a
    // failed run.
    const auto out = [] (const juce::File& d) { return d.getChildFile ("out.wav").getFullPathName(); };
    const auto in = stereo.getFullPathName();
    // Each case pairs its arguments with a text that must appear in the output and with the exit
    // code: 1 when a file is the problem, 2 when the command line is. A single case that exits as
    // neither code points at the wrong check.
    const ErrorCase cases[] {
        { "missing input", [&] (auto& d) { return juce::StringArray { d.getChildFile ("nope.wav").getFullPathName(), out (d) }; }, "not found", 1 },
        { "unreadable input", [&] (auto& d) { return juce::StringArray { notWav.getFullPathName(), out (d) }; }, "cannot read", 1 },
        { "three channels", [&] (auto& d) { return juce::StringArray { threeChannels.getFullPathName(), out (d) }; }, "3 channels", 1 },
        { "unknown parameter", [&] (auto& d) { return juce::StringArray { "--param", "bassBoost=3", in, out (d) }; }, "unknown parameter 'bassBoost'", 2 },
        { "unknown setting", [&] (auto& d) { return juce::StringArray { "--set", "gritColour=3", in, out (d) }; }, "unknown setting 'gritColour'", 2 },
        { "parameter not a number", [&] (auto& d) { return juce::StringArray { "--param", "tol=lots", in, out (d) }; }, "not a number: 'lots'", 2 },
        { "trailing text", [&] (auto& d) { return juce::StringArray { "--param", "tol=5dB", in, out (d) }; }, "not a number: '5dB'", 2 },
        { "setting not a number", [&] (auto& d) { return juce::StringArray { "--set", "gritBias=", in, out (d) }; }, "not a number", 2 },
        { "unknown choice", [&] (auto& d) { return juce::StringArray { "--param", "clipMode=HARD", in, out (d) }; }, "not a number: 'HARD'", 2 },
        { "assignment without =", [&] (auto& d) { return juce::StringArray { "--param", "tol", in, out (d) }; }, "NAME=VALUE", 2 },
        { "block zero", [&] (auto& d) { return juce::StringArray { "--block", "0", in, out (d) }; }, "bad block size", 2 },
        { "block negative", [&] (auto& d) { return juce::StringArray { "--block", "-5", in, out (d) }; }, "bad block size", 2 },
        { "block fractional", [&] (auto& d) { return juce::StringArray { "--block", "1.5", in, out (d) }; }, "bad block size", 2 },
        { "block text", [&] (auto& d) { return juce::StringArray { "--block", "big", in, out (d) }; }, "bad block size", 2 },
        { "block missing", [&] (auto&) { return juce::StringArray { in, "--block" }; }, "needs a value", 2 },
        { "unknown option", [&] (auto& d) { return juce::StringArray { "--turbo", in, out (d) }; }, "unknown option '--turbo'", 2 },
        { "no output", [&] (auto&) { return juce::StringArray { in }; }, "expected INPUT and OUTPUT", 2 },
        { "unknown output format", [&] (auto& d) { return juce::StringArray { in, d.getChildFile ("out.mp3").getFullPathName() }; }, "unknown output format '.mp3'", 2 },
        { "no output extension", [&] (auto& d) { return juce::StringArray { in, d.getChildFile ("out").getFullPathName() }; }, "unknown output format", 2 },
        { "float FLAC", [&] (auto& d) { return juce::StringArray { "--bits", "32f", in, d.getChildFile ("out.flac").getFullPathName() }; }, "FLAC holds 16 or 24-bit samples", 2 },
        { "bad bit depth", [&] (auto& d) { return juce::StringArray { "--bits", "32", in, out (d) }; }, "bad bit depth '32'", 2 },
        { "format without a batch", [&] (auto& d) { return juce::StringArray { "--format", "flac", in, out (d) }; }, "--format applies to --out-dir", 2 },
        { "output is the input", [&] (auto&) { return juce::StringArray { in, in }; }, "is the input file", 2 },
        { "empty input", [&] (auto& d) { return juce::StringArray { empty.getFullPathName(), out (d) }; }, "empty.wav: the file is empty", 1 },
        { "text named FLAC", [&] (auto& d) { return juce::StringArray { notFlac.getFullPathName(), out (d) }; }, "cannot read", 1 },
        { "truncated WAV", [&] (auto& d) { return juce::StringArray { truncated.getFullPathName(), out (d) }; }, "cannot read", 1 },
        { "input is a folder", [&] (auto& d) { return juce::StringArray { d.getFullPathName(), out (d) }; }, "is a directory", 1 },
        { "plot with audio", [&] (auto& d) { return juce::StringArray { in, "--plot", d.getChildFile ("p.png").getFullPathName() }; }, "--plot draws the settings and takes no audio files", 2 },
        { "plot with bits", [&] (auto& d) { return juce::StringArray { "--bits", "16", "--plot", d.getChildFile ("p.png").getFullPathName() }; }, "--plot writes only its picture", 2 },
        { "plot not png", [&] (auto& d) { return juce::StringArray { "--plot", d.getChildFile ("p.jpg").getFullPathName() }; }, "must end in .png", 2 },
        { "plot folder missing", [&] (auto& d) { return juce::StringArray { "--plot", d.getChildFile ("no/p.png").getFullPathName() }; }, "the folder does not exist", 1 },
        { "plot bad parameter", [&] (auto& d) { return juce::StringArray { "--param", "tol=x", "--plot", d.getChildFile ("p.png").getFullPathName() }; }, "not a number: 'x'", 2 },
        { "output folder missing", [&] (auto& d) { return juce::StringArray { in, d.getChildFile ("no/such/dir/out.wav").getFullPathName() }; }, "cannot write", 1 },
        { "output is a folder", [&] (auto& d) { return juce::StringArray { in, d.getFullPathName() }; }, "is a directory", 1 },
    };

    // Each run is compared with the files present just before it, so a leftover from an earlier
    // case cannot hide or blame a later one.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto before = filesLeft();
        const auto run = render (c.args (dir));
        EXPECT_EQ (run.exitCode, c.exitCode) << run.out;
        EXPECT_TRUE (run.out.contains (c.expectedInMessage)) << run.out;
        EXPECT_EQ (filesLeft(), before) << "a failed run left a file behind";
    }
}

// A mistake on the command line is one line that names it and points to --help, exit code 2;
// --help lists the exit codes and --version names the version.
TEST_F (RenderCommand, UsageErrorsAreOneLineAndHelpListsTheExitCodes)
{
    // These relative file names do not exist. Because a missing input exits with 1, expecting 2
    // here shows the command line is judged before any file is opened.
    const juce::StringArray mistakes[] {
        { "--turbo", "in.wav", "out.wav" },
        { "in.wav" },
        { "--jobs", "0", "in.wav", "--out-dir", "out" },
        { "--jobs", "2", "in.wav", "out.wav" },
        { "--block" },
    };
    for (const auto& args : mistakes)
    {
        SCOPED_TRACE (args.joinIntoString (" "));
        const auto run = render (args);
        EXPECT_EQ (run.exitCode, 2);
        // trimEnd drops the final newline, so it does not count as an extra empty line.
        const auto lines = juce::StringArray::fromLines (run.out.trimEnd());
        ASSERT_EQ (lines.size(), 1) << run.out;
        // Every usage error must start with the program name and end with the pointer to --help.
        EXPECT_TRUE (lines[0].startsWith ("tolvar-render: ") && lines[0].endsWith (" (see --help)")) << run.out;
    }

    const auto help = render ({ "--help" });
    EXPECT_EQ (help.exitCode, 0);
    // Each entry starts with a newline and two spaces, so it matches only at the start of an
    // indented line of the exit-code list.
    for (const auto* code : { "\n  0    done", "\n  1    a file could not be read", "\n  2    the command line", "\n  3    --save-preset",
                              "\n  4    done, with warnings", "\n  130  interrupted by SIGINT (Ctrl+C), 143 by SIGTERM" })
        EXPECT_TRUE (help.out.contains (code)) << code;

    const auto version = render ({ "--version" });
    EXPECT_EQ (version.exitCode, 0);
    // The version line must start with the fixed version and then name the sound file library in
    // parentheses.
    EXPECT_TRUE (version.out.startsWith ("tolvar-render 1.3.4 (libsndfile-")) << version.out;
}

// File names may be up to 255 bytes long (NAME_MAX): outputs of any such length, also in
// characters of several bytes, are written, and the temporary file beside them never needs a
// longer name. A name beyond the limit is refused like any unwritable output.
TEST_F (RenderCommand, OutputNamesUpToTheFileSystemsLimitWork)
{
    // The four-second-free check: a 4000-sample input is enough to show each name was written with
    // full length.
    const auto in = writeWav ("in.wav", 2, 4000);
    // Pads the stem with 'x' until adding ".wav" reaches the wanted byte count. For example,
    // named("long", 242) pads to 238 bytes and returns 242 bytes. A stem already too long is not
    // shortened.
    const auto named = [] (const juce::String& stem, int bytes) {
        auto name = stem;
        while (name.getNumBytesAsUTF8() + 4 < (size_t) bytes)
            name += "x";
        return name + ".wav";
    };
    struct Case
    {
        juce::String name;
        int exitCode;
    };
    // A two-byte UTF-8 sequence repeated 120 times gives 240 bytes. named(umlauts, 254) pads to
    // 250 bytes, and umlauts + "x" (241 bytes) pads to 251 for a 255-byte name.
    const juce::String umlauts = juce::String::repeatedString (juce::String (juce::CharPointer_UTF8 ("\xc3\xb6")), 120);
    // Covers 242 and 255 bytes in plain letters, 254 and 255 with multi-byte characters, and 256
    // bytes, one past the limit, which must fail with exit 1.
    const Case cases[] {
        { named ("long", 242), 0 },
        { named ("long", 255), 0 },
        { named (umlauts, 254), 0 },
        { named (umlauts + "x", 255), 0 },
        { named ("long", 256), 1 },
    };
    for (const auto& c : cases)
    {
        // The trace shows the name's length in bytes, since the name itself is too long to read.
        SCOPED_TRACE ((int) c.name.getNumBytesAsUTF8());
        const auto before = filesLeft();
        const auto out = dir.getChildFile (c.name);
        const auto run = render ({ "--param", "globalMix=0", in.getFullPathName(), out.getFullPathName() });
        EXPECT_EQ (run.exitCode, c.exitCode) << run.out;
        if (c.exitCode == 0)
        {
            EXPECT_EQ (readWav (out)->lengthInSamples, 4000);
            // The output is deleted so the next case's "before" snapshot matches the state this
            // case started from.
            EXPECT_TRUE (out.deleteFile());
        }
        else
        {
            // The error must name the full output path and then the system's message for a name
            // that is too long.
            EXPECT_TRUE (run.out.contains ("cannot write " + out.getFullPathName() + ": File name too long")) << run.out;
        }
        // Even the refused name leaves no temporary file behind.
        EXPECT_EQ (filesLeft(), before);
    }
}
} // namespace
} // namespace tolvar::testing
