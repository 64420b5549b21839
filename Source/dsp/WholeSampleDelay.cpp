/*
 * Delays up to two channels by a whole number of samples through one linear buffer per channel.
 * The front of each buffer holds the last `delay` input samples. process() writes the block after
 * them, reads the front out and shifts the newest history down. remember() refreshes that history
 * without producing output. prepare() must run first, and blocks must not exceed maxBlockSize.
 */
#include "dsp/WholeSampleDelay.h"

#include <algorithm>
#include <cstring>

namespace tolvar
{
void WholeSampleDelay::prepare (int delaySamples, int maxBlockSize)
{
    delay = std::max (0, delaySamples);
    for (auto& line : lines)
        line.assign ((size_t) (delay + std::max (0, maxBlockSize)), 0.0f);
}

void WholeSampleDelay::reset() noexcept
{
    for (auto& line : lines)
        std::fill (line.begin(), line.end(), 0.0f);
}

void WholeSampleDelay::process (const float* const* in, float* const* out, int numChannels, int numSamples) noexcept
{
    const auto n = (size_t) numSamples;
    for (int ch = 0; ch < numChannels; ++ch)
    {
        auto* line = lines[ch].data();
        std::memcpy (line + delay, in[ch], n * sizeof (float));
        std::memcpy (out[ch], line, n * sizeof (float));
        // For example, with delay 3 and a block of 4, the input lands at 3..6 and the output reads
        // 0..3. Samples 4..6, the last three inputs, then move to 0..2.
        std::memmove (line, line + n, (size_t) delay * sizeof (float));
    }
}

void WholeSampleDelay::remember (const float* const* in, int numChannels, int numSamples) noexcept
{
    const auto kept = std::min (delay, numSamples);
    for (int ch = 0; ch < numChannels; ++ch)
    {
        auto* line = lines[ch].data();
        std::memmove (line, line + kept, (size_t) (delay - kept) * sizeof (float));
        // With fewer samples than the delay, the older history slides down and the whole block is
        // appended. For example, delay 3 and 2 samples keep one old sample at 0 and put the block
        // at 1..2.
        std::memcpy (line + delay - kept, in[ch] + numSamples - kept, (size_t) kept * sizeof (float));
    }
}
} // namespace tolvar
