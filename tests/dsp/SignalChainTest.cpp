// The block frame and the chain as a whole.
#include "ChainTestHelpers.h"

#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <limits>

namespace tolvar
{
namespace
{
using namespace testing;

struct Stereo
{
    std::vector<float> l, r;
};

// Copies the two channels of makeProgramMaterial into a Stereo, so tests can hold and compare them
// as plain vectors.
Stereo program (double sr, double seconds)
{
    auto s = makeProgramMaterial (sr, seconds);
    return { s.left, s.right };
}

// x is taken by value, so the caller's buffers stay unchanged. The copy runs through a newly
// prepared chain in blocks of blockSize and is returned, which lets tests compare settings or
// block patterns from the same starting state.
Stereo runFresh (const ChainInputs& in, Stereo x, int blockSize, double sr = 48000.0, int prepareBlock = 512)
{
    SignalChain chain;
    chain.prepare (sr, prepareBlock, in);
    runStereo (chain, x.l, x.r, blockSize, in);
    return x;
}

// Without prepare, process must neither touch the samples nor publish meters: the output matches
// bit for bit and updateCount stays at 0.
TEST (SignalChain, UnpreparedChainLeavesAudioUntouched)
{
    SignalChain chain;
    MeterLevels meters;
    auto x = program (48000.0, 0.05);
    const auto original = x;
    float* ch[] { x.l.data(), x.r.data() };
    chain.process (ch, 2, (int) x.l.size(), {}, meters);
    EXPECT_EQ (x.l, original.l);
    EXPECT_EQ (x.r, original.r);
    EXPECT_EQ (meters.updateCount.load(), 0);
}

// The maximum block is at least 32768 whatever block is prepared, and a larger one such as 65536
// is kept. The delay capacity is 6 ms rounded up: 288 samples at 48 kHz and ceil(264.6) = 265 at
// 44.1 kHz.
TEST (SignalChain, PrepareSizesTheChain)
{
    SignalChain chain;
    chain.prepare (48000.0, 512, {});
    EXPECT_EQ (chain.getMaxBlockSize(), 32768);
    EXPECT_EQ (chain.getMaxDelaySamples(), 288);
    chain.prepare (44100.0, 65536, {});
    EXPECT_EQ (chain.getMaxBlockSize(), 65536);
    EXPECT_EQ (chain.getMaxDelaySamples(), 265);
}

// A rate named without a new prepare: the chain starts over at that rate exactly as a fresh
// prepare would, on the audio thread, so without allocating or locking.
TEST (SignalChain, RestartIsAFreshPrepareAtTheNewRateWithoutAllocating)
{
    // Zero locks counted below would prove nothing if the counter could not see locks, so the test
    // stops here unless counting works.
    ASSERT_TRUE (mutexLockCountingWorks());
    const auto in = allStagesInputs();
    const auto x = program (96000.0, 0.2);

    SignalChain restarted;
    restarted.prepare (44100.0, 512, in);
    // The warm-up leaves filter, limiter and delay state behind, which restart has to discard.
    auto warmUp = program (44100.0, 0.1);
    runStereo (restarted, warmUp.l, warmUp.r, 512, in);

    long allocations = 0, locks = 0;
    {
        // The counter covers restart alone, not the processing around it.
        ScopedAllocationCounter counter;
        restarted.restart (96000.0, in);
        allocations = counter.allocations();
        locks = counter.mutexLocks();
    }
    EXPECT_EQ (allocations, 0);
    EXPECT_EQ (locks, 0);
    EXPECT_EQ (restarted.getSampleRate(), 96000.0);
    // 576 = 96000 × 0.006, while the 32768 block size from prepare is unchanged.
    EXPECT_EQ (restarted.getMaxDelaySamples(), 576);
    EXPECT_EQ (restarted.getMaxBlockSize(), 32768);

    auto y = x;
    runStereo (restarted, y.l, y.r, 512, in);
    const auto fresh = runFresh (in, x, 512, 96000.0);
    // Bit-for-bit equality with a chain freshly prepared at 96 kHz means no state from the 44.1
    // kHz warm-up survives restart.
    EXPECT_EQ (y.l, fresh.l);
    EXPECT_EQ (y.r, fresh.r);
}

TEST (SignalChain, TargetsThatDependOnTheRateFollowARestartWithTheSameParameters)
{
    // The HI band's frequency is kept below 0.45 of the rate: 20 kHz stands at 96 kHz, and at
    // 44.1 kHz becomes 19845 Hz although no parameter moved.
    auto in = allStagesInputs();
    in.params.mainDriveFrequency = 20000.0f;
    SignalChain chain;
    chain.prepare (96000.0, 512, in);
    auto x = program (96000.0, 0.05);
    runStereo (chain, x.l, x.r, 512, in);
    EXPECT_EQ (chain.getStages().getControls().hiFrequency.getTargetValue(), 20000.0f);

    chain.restart (44100.0, in);
    runStereo (chain, x.l, x.r, 512, in);
    // 0.45 × 44100 = 19845, the rate bound recomputed by restart.
    EXPECT_FLOAT_EQ (chain.getStages().getControls().hiFrequency.getTargetValue(), 0.45f * 44100.0f);
}

TEST (SignalChain, RestartBeforePrepareDoesNothing)
{
    SignalChain chain;
    chain.restart (48000.0, {});
    EXPECT_FALSE (chain.isPrepared());
    EXPECT_EQ (chain.getSampleRate(), 0.0);
}

TEST (SignalChain, InputGainReachesItsTargetAfterExactly1104SamplesAcrossBlocks)
{
    SignalChain chain;
    ChainInputs in;
    chain.prepare (48000.0, 512, in);
    // Changed after prepare, so the gain starts at 0 dB and must ramp to +6 dB.
    in.params.inputGain = 6.0f;
    const auto& g = chain.getControls().inputGain;

    std::vector<float> l (1104, 0.1f), r (1104, 0.1f);
    MeterLevels meters;
    int done = 0;
    // The ramp counts samples, not blocks: its 1104 samples must survive uneven block borders.
    for (const int len : { 7, 1, 333, 512, 250 }) // 1103 samples in odd blocks
    {
        float* ch[] { l.data() + done, r.data() + done };
        chain.process (ch, 2, len, in, meters);
        done += len;
    }
    ASSERT_EQ (done, 1103);
    EXPECT_TRUE (g.isSmoothing());
    EXPECT_NE (g.getCurrentValue(), g.getTargetValue());
    float* ch[] { l.data() + done, r.data() + done };
    chain.process (ch, 2, 1, in, meters);
    EXPECT_FALSE (g.isSmoothing());
    // After the 1104th sample the value equals the target exactly, not merely closely.
    EXPECT_EQ (g.getCurrentValue(), juce::Decibels::decibelsToGain (6.0f));
}

TEST (SignalChain, RampLengthsInSamples)
{
    using Smoothed = SignalChain::Smoothed;
    // Each row names a smoother, a parameter change that starts it and its exact length in samples
    // at 44.1 and 48 kHz.
    struct Ramp
    {
        const char* name;
        const Smoothed& (*smoother) (const SignalChain&);
        void (*change) (ChainInputs&);
        int at44, at48;
    };
    const Ramp ramps[] {
        { "outputGain 23 ms", [] (const SignalChain& s) -> const Smoothed& { return s.getStages().getControls().outputGain; },
          [] (ChainInputs& c) { c.params.outputGain = 3.0f; }, 1014, 1104 },
        { "bassDrive 23 ms", [] (const SignalChain& s) -> const Smoothed& { return s.getStages().getControls().lowDriveDb; },
          [] (ChainInputs& c) { c.params.bassDrive = 30.0f; }, 1014, 1104 },
        { "globalMix 23 ms", [] (const SignalChain& s) -> const Smoothed& { return s.getControls().wetMix; },
          [] (ChainInputs& c) { c.params.globalMix = 30.0f; }, 1014, 1104 },
        { "gritDrive 20 ms", [] (const SignalChain& s) -> const Smoothed& { return s.getStages().getControls().gritDriveScale; },
          [] (ChainInputs& c) { c.settings.grit.drive = 200.0f; }, 881, 959 },
        { "gritBias 20 ms", [] (const SignalChain& s) -> const Smoothed& { return s.getStages().getControls().gritBias; },
          [] (ChainInputs& c) { c.settings.grit.bias = 0.3f; }, 881, 959 },
        { "trafoOn 10 ms", [] (const SignalChain& s) -> const Smoothed& { return s.getStages().getControls().trafoAmount; },
          [] (ChainInputs& c) { c.params.trafoOn = 0.0f; }, 440, 479 },
        { "wetPolarity 50 ms", [] (const SignalChain& s) -> const Smoothed& { return s.getControls().wetPolarity; },
          [] (ChainInputs& c) { c.params.wetPolarity = 1.0f; }, 2205, 2400 },
        { "msDelayForPhase 23 ms", [] (const SignalChain& s) -> const Smoothed& { return s.getControls().wetDelay; },
          [] (ChainInputs& c) { c.params.msDelayForPhase = 2.0f; }, 1014, 1104 },
        { "clipMode 23 ms", [] (const SignalChain& s) -> const Smoothed& { return s.getStages().getControls().limiterAmount; },
          [] (ChainInputs& c) { c.params.clipMode = 1.0f; }, 1014, 1104 },
    };

    for (const auto& ramp : ramps)
        for (const double sr : { 44100.0, 48000.0 })
        {
            const int length = sr == 44100.0 ? ramp.at44 : ramp.at48;
            SignalChain chain;
            ChainInputs in;
            chain.prepare (sr, 512, in);
            // Applied after prepare, so the prepared value is the default and the change becomes a
            // ramp.
            ramp.change (in);
            std::vector<float> l ((size_t) length, 0.0f), r ((size_t) length, 0.0f);
            MeterLevels meters;
            float* ch[] { l.data(), r.data() };
            // length - 1 samples must leave the smoother moving and one more must end it, which
            // pins the length to the sample; for outputGain at 48 kHz that is 1103, then the
            // 1104th.
            chain.process (ch, 2, length - 1, in, meters);
            const auto& s = ramp.smoother (chain);
            EXPECT_TRUE (s.isSmoothing()) << ramp.name << " at " << sr;
            float* last[] { l.data() + length - 1, r.data() + length - 1 };
            chain.process (last, 2, 1, in, meters);
            EXPECT_FALSE (s.isSmoothing()) << ramp.name << " at " << sr;
        }
}

TEST (SignalChain, FortyThousandSamplesRunAs32768Plus7232)
{
    const auto in = allStagesInputs();
    // 40000/48000 s gives exactly 40000 samples at 48 kHz, as checked next.
    auto whole = program (48000.0, 40000.0 / 48000.0);
    ASSERT_EQ (whole.l.size(), 40000u);
    auto pieces = whole;

    SignalChain a, b;
    a.prepare (48000.0, 512, in);
    b.prepare (48000.0, 512, in);
    MeterLevels ma, mb;
    float* ca[] { whole.l.data(), whole.r.data() };
    a.process (ca, 2, 40000, in, ma);
    // Two meter updates for one call show that the 40000 samples are processed in two internal
    // pieces.
    EXPECT_EQ (ma.updateCount.load(), 2);

    float* cb1[] { pieces.l.data(), pieces.r.data() };
    b.process (cb1, 2, 32768, in, mb);
    float* cb2[] { pieces.l.data() + 32768, pieces.r.data() + 32768 };
    b.process (cb2, 2, 7232, in, mb);
    // Running 32768 and then 7232 samples by hand gives the same bits, so the internal split
    // matches the 32768 maximum block.
    EXPECT_EQ (whole.l, pieces.l);
    EXPECT_EQ (whole.r, pieces.r);
}

TEST (SignalChain, OutputDoesNotDependOnTheBlockSize)
{
    auto in = allStagesInputs();
    // The drift stage is on, so its per-sample phase is covered too.
    in.settings.v3Enabled = true;
    const auto x = program (48000.0, 0.5);
    const auto reference = runFresh (in, x, 512);
    // A single sample, sizes around 64, odd sizes and 40000 (above the 32768 maximum) must all
    // match the 512-sample run bit for bit.
    for (const int block : { 1, 7, 63, 64, 65, 333, 4096, 40000 })
    {
        const auto y = runFresh (in, x, block);
        ASSERT_EQ (y.l, reference.l) << "block " << block;
        ASSERT_EQ (y.r, reference.r) << "block " << block;
    }
}

TEST (SignalChain, MonoIsChannelZeroOfStereoAndExtraChannelsAreSilenced)
{
    auto in = allStagesInputs();
    in.settings.v3Enabled = true;
    const auto x = program (48000.0, 0.3);
    const auto stereo = runFresh (in, x, 256);

    SignalChain mono;
    mono.prepare (48000.0, 256, in);
    auto m = x.l;
    // One channel must give exactly channel 0 of the stereo run.
    runMono (mono, m, 256, in);
    EXPECT_EQ (m, stereo.l);

    SignalChain four;
    four.prepare (48000.0, 256, in);
    auto q = x;
    // Channels 2 and 3 carry constant non-zero input; the chain must zero them and leave channels
    // 0 and 1 as in the stereo run.
    std::vector<float> c2 (x.l.size(), 0.5f), c3 (x.l.size(), -0.5f);
    MeterLevels meters;
    for (size_t start = 0; start < x.l.size(); start += 256)
    {
        const auto len = (int) std::min<size_t> (256, x.l.size() - start);
        float* ch[] { q.l.data() + start, q.r.data() + start, c2.data() + start, c3.data() + start };
        four.process (ch, 4, len, in, meters);
    }
    EXPECT_EQ (q.l, stereo.l);
    EXPECT_EQ (q.r, stereo.r);
    for (size_t i = 0; i < c2.size(); ++i)
    {
        ASSERT_EQ (c2[i], 0.0f);
        ASSERT_EQ (c3[i], 0.0f);
    }
}

TEST (SignalChain, MonoBlocksHoldChannelOneStates)
{
    // A mono block between stereo blocks leaves channel 1 as if it had not run.
    const auto in = allStagesInputs();
    const auto x = program (48000.0, 0.2);
    SignalChain a, b;
    a.prepare (48000.0, 512, in);
    b.prepare (48000.0, 512, in);
    auto ya = x, yb = x;
    MeterLevels meters;
    // Both chains run the first half in stereo; only b then gets a mono block, which advances its
    // channel 0 alone.
    const int half = (int) x.l.size() / 2;
    float* c1[] { ya.l.data(), ya.r.data() };
    a.process (c1, 2, half, in, meters);
    float* c2[] { yb.l.data(), yb.r.data() };
    b.process (c2, 2, half, in, meters);
    std::vector<float> extra (512, 0.3f);
    float* m[] { extra.data() };
    b.process (m, 1, 512, in, meters);
    float* d1[] { ya.l.data() + half, ya.r.data() + half };
    a.process (d1, 2, half, in, meters);
    float* d2[] { yb.l.data() + half, yb.r.data() + half };
    b.process (d2, 2, half, in, meters);
    // Only the right channel is compared: the mono block has changed b's channel 0, while its
    // channel 1 state must be untouched.
    EXPECT_EQ (ya.r, yb.r);
}

TEST (SignalChain, NonFiniteInputBecomesSilenceInBothPaths)
{
    for (const float mix : { 100.0f, 50.0f, 0.0f })
    {
        auto in = allStagesInputs();
        in.params.globalMix = mix;
        auto dirty = program (48000.0, 0.2);
        auto clean = dirty;
        // NaN, +inf and -inf go to samples 100, 200 and 300 on the left and 150, 1150 and 2150 on
        // the right; the clean copy has zeros there.
        const float bad[] { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity() };
        for (int k = 0; k < 3; ++k)
        {
            dirty.l[(size_t) (100 + 100 * k)] = bad[k];
            clean.l[(size_t) (100 + 100 * k)] = 0.0f;
            dirty.r[(size_t) (150 + 1000 * k)] = bad[k];
            clean.r[(size_t) (150 + 1000 * k)] = 0.0f;
        }
        const auto a = runFresh (in, dirty, 512);
        const auto b = runFresh (in, clean, 512);
        // Equality at mix 0 shows the dry path also sees zero in place of the bad samples; at 100
        // the wet path does.
        EXPECT_EQ (a.l, b.l) << "mix " << mix;
        EXPECT_EQ (a.r, b.r) << "mix " << mix;
        for (size_t i = 0; i < a.l.size(); ++i)
            ASSERT_TRUE (std::isfinite (a.l[i]) && std::isfinite (a.r[i]));
    }
}

TEST (SignalChain, BypassAndMixZeroGiveTheInputBack)
{
    for (const bool bypass : { true, false })
    {
        ChainInputs in = allStagesInputs();
        in.params.inputGain = 12.0f;
        in.params.outputGain = -6.0f;
        SignalChain chain;
        chain.prepare (48000.0, 512, in);
        auto x = program (48000.0, 0.5);
        const auto original = x;
        // Changing after prepare makes the chain ramp into bypass or zero mix, so the start of the
        // output is excluded below.
        if (bypass)
            in.params.bypassOn = 1.0f;
        else
            in.params.globalMix = 0.0f;
        MeterLevels meters;
        runStereo (chain, x.l, x.r, 512, in, meters);
        // 23 ms for the wet-mix smoother plus 50 ms for the mixer's own ramps.
        const size_t settled = 48000 * 80 / 1000;
        for (size_t i = settled; i < x.l.size(); ++i)
        {
            ASSERT_EQ (x.l[i], original.l[i]) << i;
            ASSERT_EQ (x.r[i], original.r[i]) << i;
        }
        // The meters show that signal.
        const auto lastBlockStart = x.l.size() - x.l.size() % 512 == x.l.size() ? x.l.size() - 512 : x.l.size() - x.l.size() % 512;
        float peak = 0.0f;
        for (size_t i = lastBlockStart; i < x.l.size(); ++i)
            peak = std::max (peak, std::abs (original.l[i]));
        // The left meter reports that block's peak in dB, and here the block is the unchanged
        // input.
        EXPECT_NEAR (meters.levelDb[0].load(), 20.0f * std::log10 (peak), 1.0e-4f);
    }
}

TEST (SignalChain, MixProportionIsSetInPrepare)
{
    // Fault 3: prepared while bypassed, the very first block is already the input.
    ChainInputs in = allStagesInputs();
    // Set before prepare, so there is no ramp, and the output equals the input from the very first
    // sample.
    in.params.bypassOn = 1.0f;
    const auto x = program (48000.0, 0.1);
    const auto y = runFresh (in, x, 512);
    EXPECT_EQ (y.l, x.l);
    EXPECT_EQ (y.r, x.r);

    // And at 30 % the first block is already 30 % wet: same as a chain that ran for a while.
    in.params.bypassOn = 0.0f;
    in.params.globalMix = 30.0f;
    in.params.clipMode = 0.0f;
    in.params.msDelayForPhase = 0.0f;
    auto longer = program (48000.0, 0.1);
    const auto first = runFresh (in, longer, 512);
    ChainInputs wetOnly = in;
    wetOnly.params.globalMix = 100.0f;
    const auto wet = runFresh (wetOnly, longer, 512);
    // Within 1e-6, the first block is 0.3 of the wet-only output plus 0.7 of the input, so prepare
    // set the proportion without ramping from a default.
    for (size_t i = 0; i < 512; ++i)
        ASSERT_NEAR (first.l[i], 0.3f * wet.l[i] + 0.7f * longer.l[i], 1.0e-6f) << i;
}

TEST (SignalChain, DefaultsAreWetOnlyAndNotTransparent)
{
    const auto x = program (48000.0, 0.3);
    const auto y = runFresh ({}, x, 512);
    // The defaults must change the signal by more than 0.01 at some sample.
    EXPECT_GT (maxAbsDifference (x.l, y.l), 1.0e-2);
    // With bassDriveAmount 0 and mainDriveAmount 0 the LOW resonance high-pass still acts.
    ChainInputs flat;
    flat.params.bassDriveAmount = 0.0f;
    flat.params.mainDriveAmount = 0.0f;
    flat.params.trafoOn = 0.0f;
    const auto z = runFresh (flat, x, 512);
    EXPECT_GT (maxAbsDifference (x.l, z.l), 1.0e-2);
}

TEST (SignalChain, DelayAndPolarityAtChainLevel)
{
    ChainInputs base;
    const auto x = program (48000.0, 0.2);
    const auto undelayed = runFresh (base, x, 512);

    ChainInputs delayed = base;
    delayed.params.msDelayForPhase = 6.0f;
    const auto y = runFresh (delayed, x, 512);
    for (size_t i = 0; i < y.l.size(); ++i)
        ASSERT_EQ (y.l[i], i < 288 ? 0.0f : undelayed.l[i - 288]) << i;

    ChainInputs flipped = base;
    flipped.params.wetPolarity = 1.0f;
    const auto z = runFresh (flipped, x, 512);
    // Flipping the polarity negates every sample exactly.
    for (size_t i = 0; i < z.l.size(); ++i)
        ASSERT_EQ (z.l[i], -undelayed.l[i]) << i;
}

TEST (SignalChain, LimiterReleasesToUnityOnQuietMaterial)
{
    // After a loud burst the SAFE limiter gives way completely: the output becomes the same as
    // without the limiter (fault 4).
    ChainInputs safe;
    safe.params.clipMode = 1.0f;
    ChainInputs off;
    auto x = program (48000.0, 4.0);
    for (size_t i = 0; i < x.l.size(); ++i)
    {
        // The first 4800 samples (0.1 s) are boosted fourfold to drive the limiter hard; the rest
        // is quiet at 0.1.
        const float scale = i < 4800 ? 4.0f : 0.1f;
        x.l[i] *= scale;
        x.r[i] *= scale;
    }
    const auto limited = runFresh (safe, x, 512);
    const auto unlimited = runFresh (off, x, 512);
    EXPECT_GT (maxAbsDifference (limited.l, unlimited.l), 0.1);
    // From 3 s on the limited output equals the unlimited one bit for bit, so the gain reduction
    // has returned fully to unity.
    for (size_t i = 48000 * 3; i < x.l.size(); ++i)
        ASSERT_EQ (limited.l[i], unlimited.l[i]) << i;
}

TEST (SignalChain, MetersAndCounter)
{
    SignalChain chain;
    ChainInputs in;
    chain.prepare (48000.0, 512, in);
    MeterLevels meters;
    std::vector<float> l (512, 0.0f), r (512, 0.0f);
    float* ch[] { l.data(), r.data() };
    chain.process (ch, 2, 512, in, meters);
    // Silence reads -100 dB on both meters, and each process call adds one to updateCount.
    EXPECT_EQ (meters.levelDb[0].load(), -100.0f);
    EXPECT_EQ (meters.levelDb[1].load(), -100.0f);
    EXPECT_EQ (meters.updateCount.load(), 1);

    ChainInputs bypass;
    bypass.params.bypassOn = 1.0f;
    SignalChain b;
    b.prepare (48000.0, 512, bypass);
    std::fill (l.begin(), l.end(), 1.0f);
    std::fill (r.begin(), r.end(), -0.5f);
    b.process (ch, 2, 512, bypass, meters);
    EXPECT_EQ (meters.levelDb[0].load(), 0.0f);
    // A bypassed block of 1.0 reads 0 dB, and one of -0.5 reads 20·log10(0.5) ≈ -6.0206 dB, so a
    // negative level is metered by its magnitude.
    EXPECT_NEAR (meters.levelDb[1].load(), -6.0206f, 1.0e-4f);
    EXPECT_EQ (meters.updateCount.load(), 2);

    float* mono[] { l.data() };
    std::fill (l.begin(), l.end(), 0.0f);
    b.process (mono, 1, 512, bypass, meters);
    // A mono block updates the channel 0 meter only, but still counts as an update.
    EXPECT_EQ (meters.levelDb[0].load(), -100.0f);
    EXPECT_NEAR (meters.levelDb[1].load(), -6.0206f, 1.0e-4f); // keeps its last value
    EXPECT_EQ (meters.updateCount.load(), 3);
}

TEST (SignalChain, FiltersUpdateEvery16SamplesWhileRampingAndOnlyBeyondThresholds)
{
    SignalChain chain;
    ChainInputs in;
    chain.prepare (48000.0, 512, in);
    // The redesign counter is cumulative, so counts are taken relative to this baseline.
    const auto afterPrepare = chain.getStages().getFilterRedesignCount();
    std::vector<float> l (64, 0.1f), r (64, 0.1f);
    MeterLevels meters;
    float* ch[] { l.data(), r.data() };

    chain.process (ch, 2, 64, in, meters);
    // Steady targets never redesign.
    EXPECT_EQ (chain.getStages().getFilterRedesignCount(), afterPrepare); // nothing moved

    in.params.bassFrequency = 120.0f; // a ramp over 1104 samples
    chain.process (ch, 2, 64, in, meters);
    // While the frequency ramps, filters are redesigned once every 16 samples: 64 samples give
    // four, and the next 63 give four more.
    EXPECT_EQ (chain.getStages().getFilterRedesignCount(), afterPrepare + 4); // samples 0, 16, 32, 48
    chain.process (ch, 2, 63, in, meters);
    EXPECT_EQ (chain.getStages().getFilterRedesignCount(), afterPrepare + 8);

    // A move below the threshold ramps but never redesigns.
    SignalChain still;
    ChainInputs s;
    still.prepare (48000.0, 512, s);
    const auto base = still.getStages().getFilterRedesignCount();
    // A move too small to pass the redesign threshold: 20 blocks run during its ramp, yet nothing
    // is redesigned.
    s.params.bassFrequency = 50.04f;
    for (int i = 0; i < 20; ++i)
        still.process (ch, 2, 64, s, meters);
    EXPECT_EQ (still.getStages().getFilterRedesignCount(), base);

    // Once the ramp is over, at most one update per block, then none.
    for (int i = 0; i < 30; ++i)
        chain.process (ch, 2, 64, in, meters);
    // 30 blocks of 64 (1920 samples) outlast the 1104-sample ramp, so one more block must not
    // redesign.
    const auto settled = chain.getStages().getFilterRedesignCount();
    chain.process (ch, 2, 64, in, meters);
    EXPECT_EQ (chain.getStages().getFilterRedesignCount(), settled);
}

TEST (SignalChain, StableAtEverySampleRateWithExtremeSettings)
{
    for (const double sr : { 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 })
        for (const bool low : { true, false })
        {
            // Six rates, each with the low and the high extremes from extremeInputs.
            const auto in = extremeInputs (low);
            auto x = program (sr, 0.5);
            x.l.resize ((size_t) (sr * 6.5), 0.0f); // then six seconds of silence: the 10 Hz
            x.r.resize ((size_t) (sr * 6.5), 0.0f); // resonance (Q 7.07) rings with tau = 0.23 s
            SignalChain chain;
            chain.prepare (sr, 1024, in);
            runStereo (chain, x.l, x.r, 1024, in);
            double tail = 0.0;
            for (size_t i = 0; i < x.l.size(); ++i)
            {
                ASSERT_TRUE (std::isfinite (x.l[i]) && std::isfinite (x.r[i])) << sr << " " << low << " " << i;
                // Besides being finite, every sample stays below 1e5 in magnitude.
                ASSERT_LT (std::abs (x.l[i]), 1.0e5f) << sr << " " << low << " " << i;
                // The tail is the last quarter second; after six seconds of silence it must have
                // decayed below 1e-3.
                if (i > x.l.size() - (size_t) (sr * 0.25))
                    tail = std::max ({ tail, (double) std::abs (x.l[i]), (double) std::abs (x.r[i]) });
            }
            EXPECT_LT (tail, 1.0e-3) << sr << " Hz, " << (low ? "low" : "high") << " extremes";
        }
}

TEST (SignalChain, FrequencySweepAcrossThePrecisionBoundaryStaysContinuous)
{
    // At 192 kHz the LOW sets change between float and double while the frequency ramps.
    ChainInputs in;
    in.params.bassAmplitude = 100.0f;
    in.params.bassFrequency = 10.0f;
    SignalChain chain;
    chain.prepare (192000.0, 512, in);
    auto x = program (192000.0, 1.0);
    MeterLevels meters;
    float worstStep = 0.0f, previous = 0.0f;
    for (size_t start = 0; start < x.l.size(); start += 512)
    {
        // bassFrequency follows |sin| between 10 and 40 Hz, with one new target per 512-sample
        // block. |sin(start/20000)| repeats every π·20000 ≈ 62832 samples, about three times in
        // the 192000-sample second.
        in.params.bassFrequency = 10.0f + 30.0f * (float) std::abs (std::sin ((double) start / 20000.0));
        float* ch[] { x.l.data() + start, x.r.data() + start };
        chain.process (ch, 2, 512, in, meters);
        for (size_t i = start; i < start + 512; ++i)
        {
            ASSERT_TRUE (std::isfinite (x.l[i]));
            worstStep = std::max (worstStep, std::abs (x.l[i] - previous));
            previous = x.l[i];
        }
    }
    // No jump of 0.5 or more between adjacent left samples, including across block borders, since
    // previous carries over from block to block.
    EXPECT_LT (worstStep, 0.5f);
}
} // namespace
} // namespace tolvar
