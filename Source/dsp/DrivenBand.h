#pragma once

#include "dsp/FastMath.h"
#include "dsp/FilterBank.h"

namespace tolvar
{
// A band-limited copy of the signal, driven into tanh and added back (Parts 2.2 and 2.3):
//   x + tanh(LP(BP(HP12(K * HP20(x * 10^-0.3))))) * 10^0.3 * G * M
// The LOW drive and the HI band are both this stage, each bound to its own band-pass set and
// each with its own biquad states; both channels run at once.
class DrivenBand
{
public:
    static inline const float bandIn = std::pow (10.0f, -0.3f);
    static inline const float bandOut = std::pow (10.0f, 0.3f);
    static constexpr float activeThreshold = 1.0e-6f;

    struct Gains
    {
        float drive = 1.0f;        // K
        float compensation = 1.0f; // G
        float mix = 1.0f;          // M

        bool isActive() const noexcept { return mix > activeThreshold; }
        // 10^0.3 * G * M, the factor on the saturated band.
        float outputScale() const noexcept { return bandOut * compensation * mix; }
    };

    void bind (const FilterBank& bank, const CoefficientSet& bandPassSet) noexcept
    {
        hp20.bind (bank.hp20);
        hp12.bind (bank.hp12);
        bandPass.bind (bandPassSet);
        topLowPass.bind (bank.topLowPass);
    }

    void reset() noexcept
    {
        for (auto* b : biquads())
            b->reset();
    }

    std::array<StereoBiquad*, 4> biquads() noexcept { return { &hp20, &hp12, &bandPass, &topLowPass }; }

    // The band's contribution before the output scale: tanh(LP(BP(HP12(K * HP20(x * 10^-0.3))))).
    // Only call it while the band is active: the biquads hold their states otherwise.
    simd::F4 saturatedBand (simd::F4 x, simd::F4 drive) noexcept
    {
        using namespace simd;
        auto u = hp20.process (x * splat (bandIn));
        u = hp12.process (drive * u);
        u = bandPass.process (u);
        u = topLowPass.process (u);
        return fastmath::tanh (u);
    }

    simd::F4 process (simd::F4 x, const Gains& g) noexcept
    {
        using namespace simd;
        if (! g.isActive())
            return x;
        return x + saturatedBand (x, splat (g.drive)) * splat (g.outputScale());
    }

private:
    StereoBiquad hp20, hp12, bandPass, topLowPass;
};
} // namespace tolvar
