#pragma once

#include <vector>

namespace tolvar
{
// Delays one or two channels by a fixed whole number of samples, exactly. The dry path runs
// through it while the wet path takes the HQ route, so that both arrive together.
//
// While the dry path does not need it, remember() keeps just the last samples it would hold, at
// the cost of one short copy per block: when the HQ route starts, the delayed signal is already
// the input's own past, not silence.
class WholeSampleDelay
{
public:
    // Allocates.
    void prepare (int delaySamples, int maxBlockSize);
    void reset() noexcept;

    int delaySamples() const noexcept { return delay; }

    // out[i] = in[i - delay]; out must not overlap in.
    void process (const float* const* in, float* const* out, int numChannels, int numSamples) noexcept;

    // Takes the block into the history without producing output.
    void remember (const float* const* in, int numChannels, int numSamples) noexcept;

private:
    // Per channel: the last `delay` input samples, then room for a block.
    std::vector<float> lines[2];
    int delay = 0;
};
} // namespace tolvar
