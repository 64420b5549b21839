#pragma once

#include <atomic>
#include <cmath>

namespace tolvar
{
// Output peak levels published by the audio thread once per block, read by the editor's meter,
// and the level match's current gain.
struct MeterLevels
{
    std::atomic<float> levelDb[2] { -100.0f, -100.0f };
    std::atomic<int> updateCount { 0 };
    // The level match's gain in dB, 0 while it is off; published once per block.
    std::atomic<float> matchGainDb { 0.0f };

    void publish (int channel, float peak) noexcept
    {
        levelDb[channel].store (peak <= 1.0e-12f ? -100.0f : 20.0f * std::log10 (peak));
    }
};
} // namespace tolvar
