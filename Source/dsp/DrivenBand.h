#pragma once

#include "dsp/FastMath.h"
#include "dsp/FilterBank.h"
#include "dsp/FrameLoops.h"

namespace tolvar
{
// A band-limited copy of the signal, driven into tanh and added back:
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
        float scale = bandOut;     // 10^0.3 * G * M, the factor on the saturated band
        float inverseScale = 1.0f / bandOut;
        simd::F4 driveV = simd::splat (1.0f), scaleV = simd::splat (bandOut), inverseScaleV = simd::splat (1.0f / bandOut);

        Gains() = default;
        Gains (float k, float g, float m) noexcept
            : drive (k), compensation (g), mix (m), scale (scaleOf (g, m)), inverseScale (inverseOf (scale)),
              driveV (simd::splat (drive)), scaleV (simd::splat (scale)), inverseScaleV (simd::splat (inverseScale)) {}

        static float scaleOf (float compensation, float mix) noexcept { return bandOut * compensation * mix; }
        static float inverseOf (float scale) noexcept { return scale > 0.0f ? 1.0f / scale : 0.0f; }

        bool isActive() const noexcept { return isActiveMix (mix); }
        static bool isActiveMix (float mix) noexcept { return mix > activeThreshold; }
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

    // tanh(LP(BP(HP12(K * HP20(x * 10^-0.3))))) * 10^0.3 * G * M, the scale folded into the
    // tanh's denominator. Only call it while the band is active: the biquads hold their states
    // otherwise.
    template <BiquadArithmetic arithmetic = BiquadArithmetic::mayBePrecise>
    TOLVAR_ALWAYS_INLINE simd::F4 scaledBand (simd::F4 x, simd::F4 drive, simd::F4 inverseScale, simd::F4 scale,
                                              simd::F4 bandInV, const fastmath::TanhConstants& k) noexcept
    {
        using namespace simd;
        auto u = hp20.process<arithmetic> (x * bandInV);
        u = hp12.process<arithmetic> (drive * u);
        u = bandPass.process<arithmetic> (u);
        u = topLowPass.process<arithmetic> (u);
        return fastmath::tanhOver (u, inverseScale, scale, k);
    }

    // bandInV: 10^-0.3 in every lane; k: the tanh constants (both made once per block).
    template <BiquadArithmetic arithmetic = BiquadArithmetic::mayBePrecise>
    TOLVAR_ALWAYS_INLINE simd::F4 process (simd::F4 x, const Gains& g, simd::F4 bandInV, const fastmath::TanhConstants& k) noexcept
    {
        if (! g.isActive())
            return x;
        return x + scaledBand<arithmetic> (x, g.driveV, g.inverseScaleV, g.scaleV, bandInV, k);
    }

    // process() over a block of interleaved frames in place, for a band that is active in every
    // frame: the filters run over the whole block first (their states in registers), then the
    // saturator two frames at a time. drive, inverseScale and scale are frames::Constant or
    // frames::PerFrame; band: scratch of the block's size. The same arithmetic as process().
    template <BiquadArithmetic arithmetic, typename Control>
    TOLVAR_ALWAYS_INLINE void processFrames (float* signal, float* band, int numFrames, Control drive, Control inverseScale,
                                             Control scale, simd::F4 bandInV, const fastmath::TanhConstants& k) noexcept
    {
        using namespace simd;
        auto a = hp20, b = hp12, c = bandPass, d = topLowPass;
        for (int i = 0; i < numFrames; ++i)
        {
            auto u = a.process<arithmetic> (loadFrame (signal + 2 * i) * bandInV);
            u = b.process<arithmetic> (drive.frame (i) * u);
            storeFrame (band + 2 * i, d.process<arithmetic> (c.process<arithmetic> (u)));
        }
        hp20 = a; hp12 = b; bandPass = c; topLowPass = d;

        for (int i = 0; i < numFrames; i += 2)
            store4 (signal + 2 * i, load4 (signal + 2 * i)
                                        + fastmath::tanhOver (load4 (band + 2 * i), inverseScale.pair (i), scale.pair (i), k));
    }

    simd::F4 process (simd::F4 x, const Gains& g) noexcept
    {
        return process (x, g, simd::splat (bandIn), fastmath::TanhConstants::make());
    }

private:
    StereoBiquad hp20, hp12, bandPass, topLowPass;
};
} // namespace tolvar
