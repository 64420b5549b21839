// CPU cost of the whole signal chain at 48 kHz in blocks of 512 frames (unless the name gives
// the block size), steady state, reported as nanoseconds per stereo frame (counter "ns_per_frame").
//
//   tolvar_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
//
// ChainAllStagesBlockSize/16 and /512 compare the cost per frame in short and long blocks (what
// every block costs beyond its frames); ChainAllStagesEveryParameterAutomated moves every continuous
// parameter every block, as a host's automation does, next to ChainAllStages, the same settings
// standing still.
//
// Targets: every stage active <= 100 ns, default settings <= 60 ns per stereo frame; with HQ on,
// every stage active at most 3 times the figure without (4.5 times without AVX2 and FMA,
// ChainAllStagesHqPortable); MATCH adds at most 10 % to the figure of every stage active;
// 16-frame blocks cost at most 1.5 times 512-frame blocks per frame; automation of every parameter
// costs at most 1.3 times the figure standing still.
#include "ChainTestHelpers.h"
#include "ProgramMaterial.h"

#include "dsp/Oversampler.h"
#include "dsp/SignalChain.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <utility>

namespace
{
using namespace tolvar;

constexpr double sampleRate = 48000.0;
constexpr int defaultBlockSize = 512;

ChainInputs defaultInputs() { return {}; }

// LOW drive and resonance, grit, HI band, transformer, SAFE limiter, 1 ms delay, 50 % mix: the
// same settings the tests use.
using testing::allStagesInputs;

const testing::StereoSignal& material()
{
    static const auto signal = testing::makeProgramMaterial (sampleRate, 2.0);
    return signal;
}

// A triangle from 0 to 1 and back over `period` blocks, starting at `phase` (0..1).
float triangle (int block, int period, float phase)
{
    const auto t = std::fmod ((float) block / (float) period + phase, 1.0f);
    return 1.0f - std::abs (2.0f * t - 1.0f);
}

// Every continuous parameter sweeps a range around its all-stages value at its own pace, so that
// each one has a new value in every block; the switches and choices stay where they are.
ChainInputs everyParameterAt (ChainInputs in, int block)
{
    auto& p = in.params;
    float* const values[] { &p.inputGain, &p.outputGain, &p.headroom, &p.msDelayForPhase, &p.globalMix,
                            &p.bassFrequency, &p.bassAmplitude, &p.bassDrive, &p.bassDriveAmount, &p.tol,
                            &p.mainDriveFrequency, &p.mainDriveQ, &p.mainDriveSaturation, &p.mainDriveAmount };
    const std::pair<float, float> ranges[] { { -6.0f, 6.0f }, { -6.0f, 6.0f }, { 0.3f, 0.7f }, { 0.5f, 2.0f },
                                             { 30.0f, 70.0f }, { 40.0f, 120.0f }, { 30.0f, 70.0f }, { 40.0f, 80.0f },
                                             { 0.5f, 1.0f }, { 30.0f, 70.0f }, { 1000.0f, 4000.0f }, { 30.0f, 70.0f },
                                             { 40.0f, 80.0f }, { 0.5f, 1.0f } };
    for (size_t i = 0; i < std::size (values); ++i)
    {
        const auto t = triangle (block, 300 + 37 * (int) i, (float) i / (float) std::size (values));
        *values[i] = ranges[i].first + t * (ranges[i].second - ranges[i].first);
    }
    return in;
}

enum class Automation
{
    none,
    lowAndHiBands, // a different LOW frequency, drive and HI frequency every block, alternating
    everyParameter // everyParameterAt
};

// lowAndHiBands: every block ramps and redesigns its filters every 16 samples (the worst case,
// not a target).
void runChain (benchmark::State& state, const ChainInputs& inputs, Automation automation = Automation::none,
               int blockSize = defaultBlockSize)
{
    const auto& program = material();
    SignalChain chain;
    MeterLevels meters;
    chain.prepare (sampleRate, blockSize, inputs);

    const auto frames = (size_t) blockSize;
    std::vector<float> left (frames), right (frames);
    float* channels[] { left.data(), right.data() };
    int position = 0;

    int blockCount = 0;
    auto nextBlock = [&]
    {
        auto in = inputs;
        ++blockCount;
        if (automation == Automation::everyParameter)
            in = everyParameterAt (inputs, blockCount);
        if (automation == Automation::lowAndHiBands)
        {
            const bool odd = (blockCount & 1) != 0;
            in.params.bassFrequency = odd ? 60.0f : 140.0f;
            in.params.bassDrive = odd ? 30.0f : 70.0f;
            in.params.mainDriveFrequency = odd ? 1500.0f : 3000.0f;
        }
        if (position + blockSize > program.size())
            position = 0;
        std::memcpy (left.data(), program.left.data() + position, sizeof (float) * frames);
        std::memcpy (right.data(), program.right.data() + position, sizeof (float) * frames);
        position += blockSize;
        chain.process (channels, 2, blockSize, in, meters);
    };

    for (int i = 0; i < 200; ++i) // well past every ramp: steady state
        nextBlock();

    for (auto _ : state)
    {
        nextBlock();
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
        benchmark::ClobberMemory();
    }

    // value / elapsed seconds per iteration, inverted: seconds per (blockSize * 1e-9) = ns per frame.
    state.counters["ns_per_frame"] = benchmark::Counter (blockSize * 1.0e-9,
                                                         benchmark::Counter::kIsIterationInvariantRate
                                                             | benchmark::Counter::kInvert);
    state.SetItemsProcessed (state.iterations() * blockSize);
}

void ChainDefault (benchmark::State& state) { runChain (state, defaultInputs()); }
void ChainAllStages (benchmark::State& state) { runChain (state, allStagesInputs()); }
void ChainAllStagesAutomated (benchmark::State& state) { runChain (state, allStagesInputs(), Automation::lowAndHiBands); }
void ChainAllStagesEveryParameterAutomated (benchmark::State& state)
{
    runChain (state, allStagesInputs(), Automation::everyParameter);
}
void ChainAllStagesBlockSize (benchmark::State& state)
{
    runChain (state, allStagesInputs(), Automation::none, (int) state.range (0));
}

ChainInputs withHq (ChainInputs inputs)
{
    inputs.settings.hq = true;
    return inputs;
}

ChainInputs withMatch (ChainInputs inputs)
{
    inputs.settings.match = true;
    return inputs;
}

// MATCH on: its meters, gain and ceiling guard on top of every stage (at 50 % mix, so the output
// before the gain is mixed for the meter and the dry share matched), and at 100 % mix.
void ChainAllStagesMatch (benchmark::State& state) { runChain (state, withMatch (allStagesInputs())); }
void ChainAllStagesFullMixMatch (benchmark::State& state)
{
    auto inputs = withMatch (allStagesInputs());
    inputs.params.globalMix = 100.0f;
    runChain (state, inputs);
}
void ChainAllStagesFullMix (benchmark::State& state)
{
    auto inputs = allStagesInputs();
    inputs.params.globalMix = 100.0f;
    runChain (state, inputs);
}

void ChainDefaultHq (benchmark::State& state) { runChain (state, withHq (defaultInputs())); }
void ChainAllStagesHq (benchmark::State& state) { runChain (state, withHq (allStagesInputs())); }

// The same without fused multiply-adds, as on a processor without AVX2 and FMA.
void ChainAllStagesHqPortable (benchmark::State& state)
{
    simd::allowFusedArithmetic (false);
    runChain (state, withHq (allStagesInputs()));
    simd::allowFusedArithmetic (true);
}

// The HQ route's four-times resampler alone, up and down, in its largest pieces.
void HqResampler (benchmark::State& state)
{
    constexpr int piece = Oversampler::maxPiece;
    Oversampler oversampler;
    const auto& program = material();
    std::vector<float> highLeft (Oversampler::factor * piece), highRight (Oversampler::factor * piece);
    std::vector<float> left (program.left.begin(), program.left.begin() + piece), right (program.right.begin(), program.right.begin() + piece);
    const float* in[] { left.data(), right.data() };
    float* high[] { highLeft.data(), highRight.data() };
    const float* highIn[] { highLeft.data(), highRight.data() };
    float* out[] { left.data(), right.data() };
    for (auto _ : state)
    {
        oversampler.upsample (in, 2, piece, high);
        oversampler.downsample (highIn, 2, piece, out);
        benchmark::DoNotOptimize (left.data());
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_frame"] = benchmark::Counter (piece * 1.0e-9, benchmark::Counter::kIsIterationInvariantRate
                                                                             | benchmark::Counter::kInvert);
}

double minimum (const std::vector<double>& v) { return *std::min_element (v.begin(), v.end()); }

// "min" over repetitions is the figure least disturbed by other load on the machine.
BENCHMARK (ChainDefault)->Unit (benchmark::kMicrosecond)->ComputeStatistics ("min", minimum);
BENCHMARK (ChainAllStages)->Unit (benchmark::kMicrosecond)->ComputeStatistics ("min", minimum);
BENCHMARK (ChainAllStagesAutomated)->Unit (benchmark::kMicrosecond)->ComputeStatistics ("min", minimum);
BENCHMARK (ChainAllStagesEveryParameterAutomated)->Unit (benchmark::kMicrosecond)->ComputeStatistics ("min", minimum);
BENCHMARK (ChainAllStagesBlockSize)->Arg (16)->Arg (512)->Unit (benchmark::kMicrosecond)->ComputeStatistics ("min", minimum);
BENCHMARK (ChainAllStagesMatch)->Unit (benchmark::kMicrosecond)->ComputeStatistics ("min", minimum);
BENCHMARK (ChainAllStagesFullMix)->Unit (benchmark::kMicrosecond)->ComputeStatistics ("min", minimum);
BENCHMARK (ChainAllStagesFullMixMatch)->Unit (benchmark::kMicrosecond)->ComputeStatistics ("min", minimum);
BENCHMARK (ChainDefaultHq)->Unit (benchmark::kMicrosecond)->ComputeStatistics ("min", minimum);
BENCHMARK (ChainAllStagesHq)->Unit (benchmark::kMicrosecond)->ComputeStatistics ("min", minimum);
BENCHMARK (ChainAllStagesHqPortable)->Unit (benchmark::kMicrosecond)->ComputeStatistics ("min", minimum);
BENCHMARK (HqResampler)->Unit (benchmark::kMicrosecond)->ComputeStatistics ("min", minimum);
} // namespace

BENCHMARK_MAIN();
