#pragma once

#include <atomic>
#include <cmath>

namespace tolvar
{
// Output peak levels published by the audio thread once per block, read by the editor's meter.
struct MeterLevels
{
    std::atomic<float> levelDb[2] { -100.0f, -100.0f };
    std::atomic<int> updateCount { 0 };

    void publish (int channel, float peak) noexcept
    {
        levelDb[channel].store (peak <= 1.0e-12f ? -100.0f : 20.0f * std::log10 (peak));
    }
};
} // namespace tolvar
