#pragma once

#include "ProcessorSetup.h"

#include <memory>

namespace tolvar::render
{
// Runs test signals through the real processor with the command line's settings, in mono at
// 48 kHz. Every signal starts from a freshly prepared processor, as after a host's transport
// start, so no measurement hears the tail of another.
class SettingsProbe
{
public:
    static constexpr double sampleRate = 48000.0;

    SettingsProbe (const RenderOptions& options, Warnings warnings);

    // The processed copy of a mono signal.
    std::vector<float> process (const std::vector<float>& signal);

    TolvarAudioProcessor& getProcessor() noexcept { return *processor; }

private:
    std::unique_ptr<TolvarAudioProcessor> processor;
    int blockSize;
};

// A sine of the given frequency and peak level in dBFS. It fades in over the first 50 ms, so
// that its start rings in no filter for long.
inline constexpr double toneFadeSeconds = 0.05;
std::vector<float> makeTone (double frequency, double levelDb, int numSamples);
} // namespace tolvar::render
