// processBlock's time per block as a host's audio thread sees it (Google Benchmark; the runs with
// the editor open need a display, e.g. xvfb-run): 64 frames at 48 kHz, every parameter set before
// every block as a plug-in wrapper delivers a host's automation (each sweeps its whole range at its
// own pace, so filters are redesigned all the time), at the pace of a sound card for 10 s on a
// thread of its own while the message thread runs, with the editor's timers when it is open. The
// 10 s run three times over the same automation.
//   BM_AutomatedBlocks/editor:0|1/hq:0|1
//   BM_ReferenceWork    the machine's noise floor: a fixed computation of about a block's length
// Counters, over the blocks of all three runs but the first of the first (reported on its own as
// first_us):
//   median_us, p99.9_us, max_us   block times in µs, as the clock on the wall measures them
//   max_over_median               target: at most 5
//   cpu_median_us, cpu_p99.9_us, cpu_max_us, cpu_max_over_median
//                                 the same in the audio thread's own CPU time, which leaves out
//                                 the time the system gave to other threads
//   steady_max_us, steady_max_over_median
//                                 the largest of the blocks' shortest CPU times over the three
//                                 runs: a block that is slow in every run is slow because of what
//                                 it computes, one that is slow once was slowed by the machine
//   blocked_blocks                blocks in which the audio thread gave up the processor itself
//                                 (waited for a lock, slept): none is the only right number
//   preempted_blocks              blocks in which the system took the processor away (a loaded
//                                 machine)
//   faulted_blocks                blocks in which the audio thread touched memory the system had
//                                 not yet given it (first use of a buffer), or had taken back
//   realtime_priority             1 when the audio thread got a real-time priority, as hosts give
//                                 theirs (needs the right to it, e.g. rtprio in limits.conf)
//
//   xvfb-run -a build/bench/tolvar_block_bench
#include "core/TolvarAudioProcessor.h"
#include "editor/TolvarAudioProcessorEditor.h"

#include <benchmark/benchmark.h>

#include <pthread.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <numeric>
#include <thread>

namespace
{
using namespace tolvar;
using Clock = std::chrono::steady_clock;

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 64;
constexpr int blocks = 7500; // ten seconds
constexpr int runs = 3;

float automationValue (size_t parameter, int block)
{
    const auto period = 1500.0 + 300.0 * (double) parameter;
    const auto phase = std::fmod ((double) block / period + (double) parameter / 18.0, 1.0);
    return (float) (1.0 - std::abs (2.0 * phase - 1.0));
}

double threadCpuMicros()
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec * 1.0e6 + (double) t.tv_nsec * 1.0e-3;
}

struct ThreadEvents
{
    long voluntary = 0, involuntary = 0, pageFaults = 0;

    static ThreadEvents ofThisThread()
    {
        rusage usage {};
        getrusage (RUSAGE_THREAD, &usage);
        return { usage.ru_nvcsw, usage.ru_nivcsw, usage.ru_minflt + usage.ru_majflt };
    }
};

struct BlockTimes
{
    std::vector<double> wall, cpu; // µs per block
    int blocked = 0, preempted = 0, faulted = 0;
    bool realtime = false;
};

// As a host's audio thread: first-in first-out scheduling above every ordinary thread. The thread
// sleeps for most of each block, so it cannot starve the others.
bool raiseToRealtimePriority()
{
    sched_param priority {};
    priority.sched_priority = 70;
    return pthread_setschedparam (pthread_self(), SCHED_FIFO, &priority) == 0;
}

// The audio thread: `block (index)` at the pace of a 48 kHz device in 64-frame blocks; the time of
// each call and what the system did to the thread meanwhile.
BlockTimes runPaced (const std::function<void (int)>& block)
{
    BlockTimes times;
    times.realtime = raiseToRealtimePriority();
    times.wall.resize ((size_t) blocks);
    times.cpu.resize ((size_t) blocks);
    const auto period = std::chrono::nanoseconds ((long long) (1.0e9 * blockSize / sampleRate));
    auto due = Clock::now();

    for (int index = 0; index < blocks; ++index)
    {
        const auto before = ThreadEvents::ofThisThread();
        const auto cpuStart = threadCpuMicros();
        const auto start = Clock::now();
        block (index);
        times.wall[(size_t) index] = std::chrono::duration<double, std::micro> (Clock::now() - start).count();
        times.cpu[(size_t) index] = threadCpuMicros() - cpuStart;
        const auto after = ThreadEvents::ofThisThread();
        if (index > 0)
        {
            times.blocked += after.voluntary > before.voluntary ? 1 : 0;
            times.preempted += after.involuntary > before.involuntary ? 1 : 0;
            times.faulted += after.pageFaults > before.pageFaults ? 1 : 0;
        }

        due += period;
        std::this_thread::sleep_until (due);
    }
    return times;
}

// One block as a plug-in wrapper runs it: the automation's values, then processBlock.
std::function<void (int)> automatedBlocks (TolvarAudioProcessor& processor)
{
    std::vector<juce::RangedAudioParameter*> parameters;
    for (auto* id : ids::all)
        parameters.push_back (processor.parameters.getParameter (id));
    auto buffer = std::make_shared<juce::AudioBuffer<float>> (2, blockSize);
    auto midi = std::make_shared<juce::MidiBuffer>();

    return [&processor, parameters, buffer, midi] (int block) {
        for (int ch = 0; ch < 2; ++ch)
            for (int n = 0; n < blockSize; ++n)
                buffer->setSample (ch, n, 0.25f * std::sin (0.0131f * (float) (block * blockSize + n) * (float) (ch + 1)));
        for (size_t i = 0; i < parameters.size(); ++i)
            parameters[i]->setValueNotifyingHost (automationValue (i, block));
        processor.processBlock (*buffer, *midi);
    };
}

// Median, 99.9th percentile and maximum of the blocks after the first, as counters.
void report (benchmark::State& state, const std::string& prefix, const std::vector<double>& micros)
{
    std::vector<double> sorted (micros.begin() + 1, micros.end());
    std::sort (sorted.begin(), sorted.end());
    const auto median = sorted[sorted.size() / 2];
    state.counters[prefix + "median_us"] = median;
    state.counters[prefix + "p99.9_us"] = sorted[(size_t) std::ceil (0.999 * (double) sorted.size()) - 1];
    state.counters[prefix + "max_us"] = sorted.back();
    state.counters[prefix + "max_over_median"] = sorted.back() / median;
}

// Runs the blocks on an audio thread while this (the message) thread delivers its messages, and
// reports the counters.
void measure (benchmark::State& state, const std::function<void (int)>& block)
{
    auto* messages = juce::MessageManager::getInstance();
    for (auto _ : state)
    {
        BlockTimes all;
        std::vector<double> shortest ((size_t) blocks, std::numeric_limits<double>::max());
        for (int run = 0; run < runs; ++run)
        {
            BlockTimes times;
            std::atomic<bool> done { false };
            std::thread audio ([&] {
                times = runPaced (block);
                done = true;
            });
            while (! done.load())
                messages->runDispatchLoopUntil (10);
            audio.join();

            // Only the very first block is left out of the figures.
            const auto from = run == 0 ? 0 : 1;
            all.wall.insert (all.wall.end(), times.wall.begin() + from, times.wall.end());
            all.cpu.insert (all.cpu.end(), times.cpu.begin() + from, times.cpu.end());
            for (size_t i = 1; i < shortest.size(); ++i)
                shortest[i] = std::min (shortest[i], times.cpu[i]);
            all.blocked += times.blocked;
            all.preempted += times.preempted;
            all.faulted += times.faulted;
            all.realtime = times.realtime;
        }

        state.SetIterationTime (std::accumulate (all.wall.begin(), all.wall.end(), 0.0) * 1.0e-6);
        state.counters["first_us"] = all.wall.front();
        report (state, "", all.wall);
        report (state, "cpu_", all.cpu);
        const auto steadyMax = *std::max_element (shortest.begin() + 1, shortest.end());
        state.counters["steady_max_us"] = steadyMax;
        state.counters["steady_max_over_median"] = steadyMax / state.counters["cpu_median_us"];
        state.counters["blocked_blocks"] = all.blocked;
        state.counters["preempted_blocks"] = all.preempted;
        state.counters["faulted_blocks"] = all.faulted;
        state.counters["realtime_priority"] = all.realtime ? 1 : 0;
    }
}

void BM_AutomatedBlocks (benchmark::State& state)
{
    const bool editorOpen = state.range (0) != 0;
    TolvarAudioProcessor processor;
    processor.settings.hq = state.range (1) != 0;
    processor.prepareToPlay (sampleRate, blockSize);

    std::unique_ptr<TolvarAudioProcessorEditor> editor;
    if (editorOpen)
    {
        editor = std::make_unique<TolvarAudioProcessorEditor> (processor);
        editor->addToDesktop (0);
        editor->setVisible (true);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (500); // first paint and settling
    }

    measure (state, automatedBlocks (processor));
}
BENCHMARK (BM_AutomatedBlocks)
    ->ArgNames ({ "editor", "hq" })
    ->ArgsProduct ({ { 0, 1 }, { 0, 1 } })
    ->UseManualTime()
    ->Iterations (1)
    ->Unit (benchmark::kMillisecond);

// The machine's own noise: the same pacing, priority and message thread around a fixed piece of
// arithmetic that takes about as long as a block and touches no new memory. Block-time spikes
// that this shows as well come from the machine, not from the plug-in.
void BM_ReferenceWork (benchmark::State& state)
{
    measure (state, [] (int block) {
        float x = 1.0f + (float) block * 1.0e-9f;
        for (int i = 0; i < 12000; ++i)
            x = x * 0.9999f + 1.0e-4f;
        benchmark::DoNotOptimize (x);
    });
}
BENCHMARK (BM_ReferenceWork)->UseManualTime()->Iterations (1)->Unit (benchmark::kMillisecond);
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI gui;
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
