#pragma once

#include "dsp/FilterBank.h"

#include <cmath>

namespace tolvar
{
// A band-limited copy of the signal, driven into tanh and added back:
//   x + tanh(LP(BP(HP12(K * HP20(x * 10^-0.3))))) * 10^0.3 * G * M
// The LOW drive and the HI band are both this stage, each bound to its own band-pass set.
class DrivenBand
{
public:
    struct Gains
    {
        float drive = 1.0f;        // K
        float compensation = 1.0f; // G
        float mix = 1.0f;          // M
    };

    void bind (const FilterBank& bank, const CoefficientSet& bandPass) noexcept
    {
        for (auto& c : channels)
        {
            c.hp20.bind (bank.hp20);
            c.hp12.bind (bank.hp12);
            c.bandPass.bind (bandPass);
            c.topLowPass.bind (bank.topLowPass);
        }
    }

    void reset() noexcept
    {
        for (auto& c : channels)
            for (auto* b : { &c.hp20, &c.hp12, &c.bandPass, &c.topLowPass })
                b->reset();
    }

    static constexpr float activeThreshold = 1.0e-6f;

    // bandIn = 10^-0.3 and bandOut = 10^0.3, the fixed gains around the band.
    float process (int channel, float x, const Gains& g, float bandIn, float bandOut) noexcept
    {
        if (g.mix <= activeThreshold)
            return x; // the biquads hold their states while the band is off

        auto& c = channels[channel];
        auto u = c.hp20.process (x * bandIn);
        u = c.hp12.process (g.drive * u);
        u = c.bandPass.process (u);
        u = c.topLowPass.process (u);
        return x + std::tanh (u) * bandOut * g.compensation * g.mix;
    }

private:
    struct Channel
    {
        Biquad hp20, hp12, bandPass, topLowPass;
    };
    Channel channels[2];
};
} // namespace tolvar
