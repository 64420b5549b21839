// What the editor costs on the message thread (Google Benchmark; needs a display, e.g. xvfb-run):
//   BM_EditorConstruction   building and tearing down the whole editor            target <= 100 ms
//   BM_EditorConstructionUncachedImages  building it with every picture decoded afresh
//   BM_FullRepaint/1, /2    painting the whole window at display scale 1 and 2     target <= 8 ms at 1
//   BM_EditorConstructionAtZoom/200  building the editor when the user chose 200 %  target <= 100 ms
//   BM_FullRepaintAtZoom/150, /200   painting the whole window at a zoom            target <= 8 ms at 200
//   BM_IdleMessageThread    message-thread CPU in 10 s with the editor open in a window, no audio and
//                           no interaction, as a percentage of one core ("cpu_percent")  target <= 1 %
//
// The zoomed cases need a screen that holds 200 % (1792 x 1056), so run it on one of 1920 x 1200:
//   xvfb-run -a -s "-screen 0 1920x1200x24" build/bench/tolvar_editor_bench
//       --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "core/TolvarAudioProcessor.h"
#include "editor/TolvarAudioProcessorEditor.h"
#include "editor/ZoomLevels.h"
#include "state/UserSettings.h"

#include <benchmark/benchmark.h>

#include <ctime>

namespace juce
{
// The step of JUCE's own blocking message loop (as in runDispatchLoop): waits for the next message
// or window event and delivers it. runDispatchLoopUntil would poll every millisecond instead and
// measure itself rather than the editor.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
using namespace tolvar;

TolvarAudioProcessor& processor()
{
    static TolvarAudioProcessor p;
    static const bool prepared = [] { p.prepareToPlay (48000.0, 512); return true; }();
    juce::ignoreUnused (prepared);
    return p;
}

double threadCpuSeconds()
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec + (double) t.tv_nsec * 1e-9;
}

void BM_EditorConstruction (benchmark::State& state)
{
    auto& p = processor();
    for (auto _ : state)
    {
        auto editor = std::make_unique<TolvarAudioProcessorEditor> (p);
        benchmark::DoNotOptimize (editor.get());
    }
}
BENCHMARK (BM_EditorConstruction)->Unit (benchmark::kMillisecond);

// The same with the pictures decoded afresh each time, as for the first editor a process opens.
void BM_EditorConstructionUncachedImages (benchmark::State& state)
{
    auto& p = processor();
    for (auto _ : state)
    {
        state.PauseTiming();
        juce::ImageCache::releaseUnusedImages();
        state.ResumeTiming();
        auto editor = std::make_unique<TolvarAudioProcessorEditor> (p);
        benchmark::DoNotOptimize (editor.get());
        state.PauseTiming();
        editor.reset();
        state.ResumeTiming();
    }
}
BENCHMARK (BM_EditorConstructionUncachedImages)->Unit (benchmark::kMillisecond);

void BM_FullRepaint (benchmark::State& state)
{
    const auto scale = (float) state.range (0);
    TolvarAudioProcessorEditor editor (processor());
    editor.setVisible (true);
    juce::Image image (juce::Image::ARGB, juce::roundToInt (896 * scale), juce::roundToInt (528 * scale), true,
                       juce::SoftwareImageType());

    for (auto _ : state)
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        editor.paintEntireComponent (g, true);
    }
}
BENCHMARK (BM_FullRepaint)->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);

// The settings file of a private presets root, so the benchmark never changes the user's zoom.
UserSettings benchSettings()
{
    static const juce::TemporaryFile folder;
    static const bool placed = [] {
        return setenv ("TOLVAR_PRESETS_ROOT", folder.getFile().getChildFile ("Presets").getFullPathName().toRawUTF8(), 1) == 0;
    }();
    juce::ignoreUnused (placed);
    return UserSettings();
}

void BM_EditorConstructionAtZoom (benchmark::State& state)
{
    const auto level = (int) state.range (0);
    auto settings = benchSettings();
    settings.setZoomPercent (level);
    auto& p = processor();
    for (auto _ : state)
    {
        auto editor = std::make_unique<TolvarAudioProcessorEditor> (p);
        if (editor->getZoom().level() != level)
        {
            state.SkipWithError ("the screen does not hold this zoom");
            break;
        }
        benchmark::DoNotOptimize (editor.get());
    }
    settings.setZoomPercent (100);
}
BENCHMARK (BM_EditorConstructionAtZoom)->Arg (200)->Unit (benchmark::kMillisecond);

void BM_FullRepaintAtZoom (benchmark::State& state)
{
    const auto level = (int) state.range (0);
    benchSettings();
    TolvarAudioProcessorEditor editor (processor());
    editor.getZoom().workArea = [] { return juce::Rectangle<int> (0, 0, 3840, 2160); };
    editor.getZoom().choose (level);
    editor.setVisible (true);
    juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true, juce::SoftwareImageType());

    for (auto _ : state)
    {
        juce::Graphics g (image);
        editor.paintEntireComponent (g, true);
    }
    editor.getZoom().choose (100);
}
BENCHMARK (BM_FullRepaintAtZoom)->Arg (150)->Arg (200)->Unit (benchmark::kMillisecond);

void BM_IdleMessageThread (benchmark::State& state)
{
    TolvarAudioProcessorEditor editor (processor());
    editor.addToDesktop (0);
    editor.setVisible (true);
    auto* messages = juce::MessageManager::getInstance();
    messages->runDispatchLoopUntil (1000); // first paint and settling

    for (auto _ : state)
    {
        const auto start = threadCpuSeconds();
        const auto end = juce::Time::getMillisecondCounter() + 10'000;
        while (juce::Time::getMillisecondCounter() < end)
            juce::dispatchNextMessageOnSystemQueue (false);
        const auto used = threadCpuSeconds() - start;
        state.SetIterationTime (used);
        state.counters["cpu_percent"] = used / 10.0 * 100.0;
    }
}
BENCHMARK (BM_IdleMessageThread)->UseManualTime()->Iterations (1)->Unit (benchmark::kMillisecond);
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI gui;
    benchSettings(); // every editor here opens at 100 % unless a case says otherwise
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
