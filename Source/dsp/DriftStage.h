#pragma once

#include <array>
#include <cstdint>

namespace tolvar
{
// "V3" drift: a very light saturation (1.4 %) whose bias and drive wander slowly along two stored
// noise tables, one per channel. The phases run on for the processor's lifetime, across prepares.
class DriftStage
{
public:
    static constexpr int tableSize = 2048;
    using Table = std::array<float, tableSize>;

    // Periodic, smooth, zero-mean tables with their largest value exactly 1.0; table 0 crosses
    // zero 14 times per period, table 1 28 times.
    static const Table& table (int channel);

    DriftStage() : tables { &table (0), &table (1) } {}

    void process (float* const* channels, int numChannels, int numSamples) noexcept;

    std::uint32_t phase (int channel) const noexcept { return phases[channel]; }

private:
    static float shape (float x, float v) noexcept;

    const Table* tables[2]; // fetched up front, so the audio thread never initialises them
    std::uint32_t phases[2] { 0xCAFEBABEu, 0xFACE1234u };
};
} // namespace tolvar
