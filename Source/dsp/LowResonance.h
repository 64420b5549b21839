#pragma once

#include "dsp/FilterBank.h"

namespace tolvar
{
// A resonant high-pass at the LOW frequency followed by a peak at the same frequency, trimmed.
// At zero resonance it is a Butterworth high-pass; it always runs.
class LowResonance
{
public:
    void bind (const FilterBank& bank) noexcept
    {
        for (auto& c : channels)
        {
            c.highPass.bind (bank.lowResonantHighPass);
            c.peak.bind (bank.lowPeak);
        }
    }

    void reset() noexcept
    {
        for (auto& c : channels)
        {
            c.highPass.reset();
            c.peak.reset();
        }
    }

    float process (int channel, float x, float trimGain) noexcept
    {
        auto& c = channels[channel];
        return c.peak.process (c.highPass.process (x)) * trimGain;
    }

private:
    struct Channel
    {
        Biquad highPass, peak;
    };
    Channel channels[2];
};
} // namespace tolvar
