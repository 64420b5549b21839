#pragma once

#include "dsp/FastMath.h"
#include "dsp/FilterBank.h"
#include "dsp/FrameLoops.h"

namespace tolvar
{
// Adds a band-limited, asymmetrically saturated copy of the low end: the signal is
// band-passed at the grit frequency, driven into tanh(u + bias * u^2) (even harmonics), filtered
// to a band above the grit frequency and scaled by the grit amount J. process() returns only the
// added part; the chain computes x + grit(x).
class GritStage
{
public:
    static constexpr float activeThreshold = 1.0e-6f;

    struct Controls
    {
        float drive = 0.0f;  // D, a gain factor
        float amount = 0.0f; // J
        float bias = 0.0f;   // beta
        simd::F4 driveV = simd::zero(), amountV = simd::zero(), biasV = simd::zero();

        static Controls of (float drive, float amount, float bias) noexcept
        {
            return { drive, amount, bias, simd::splat (drive), simd::splat (amount), simd::splat (bias) };
        }

        bool isActive() const noexcept { return isActiveAmount (amount); }
        static bool isActiveAmount (float amount) noexcept { return amount > activeThreshold; }
    };

    // amount b = tol/100, driveScale s, mixScale m, freqLimit L, lowFrequency f_b, bias.
    static Controls computeControls (float amount, float driveScale, float mixScale, float freqLimit,
                                     float lowFrequency, float bias) noexcept;
    static float driveDb (float amount, float driveScale) noexcept;
    static float weight (float lowFrequency, float freqLimit) noexcept;

    void bind (const FilterBank& bank) noexcept;
    void reset() noexcept;
    std::array<StereoBiquad*, 4> biquads() noexcept { return { &bandPass, &hp12, &highPass, &lowPass }; }

    // The added part J * LP(HP(HP12(tanh(u + beta u^2)))), u = BP(x) * D; 0 while J <= 10^-6,
    // when the biquads hold their states.
    simd::F4 process (simd::F4 x, const Controls& c) noexcept { return process (x, c, fastmath::TanhConstants::make()); }

    template <BiquadArithmetic arithmetic = BiquadArithmetic::mayBePrecise>
    TOLVAR_ALWAYS_INLINE simd::F4 process (simd::F4 x, const Controls& c, const fastmath::TanhConstants& k) noexcept
    {
        using namespace simd;
        if (! c.isActive())
            return zero();

        auto u = bandPass.process<arithmetic> (x) * c.driveV;
        u = fastmath::tanh (u + c.biasV * u * u, k);
        u = lowPass.process<arithmetic> (highPass.process<arithmetic> (hp12.process<arithmetic> (u)));
        return c.amountV * u;
    }

    // x + process (x) over a block of interleaved frames in place, for a stage that is active in
    // every frame: each filter pass runs over the whole block (its states in registers), the
    // saturator two frames at a time. drive, bias and amount are frames::Constant or
    // frames::PerFrame; band: scratch of the block's size. The same arithmetic as process().
    template <BiquadArithmetic arithmetic, typename Control>
    TOLVAR_ALWAYS_INLINE void addToFrames (float* signal, float* band, int numFrames, Control drive, Control bias,
                                           Control amount, const fastmath::TanhConstants& k) noexcept
    {
        using namespace simd;
        auto bp = bandPass;
        for (int i = 0; i < numFrames; ++i)
            storeFrame (band + 2 * i, bp.process<arithmetic> (loadFrame (signal + 2 * i)) * drive.frame (i));
        bandPass = bp;

        for (int i = 0; i < numFrames; i += 2)
        {
            const auto u = load4 (band + 2 * i);
            store4 (band + 2 * i, fastmath::tanh (u + bias.pair (i) * u * u, k));
        }

        auto h = hp12, hp = highPass, lp = lowPass;
        for (int i = 0; i < numFrames; ++i)
        {
            const auto u = lp.process<arithmetic> (hp.process<arithmetic> (h.process<arithmetic> (loadFrame (band + 2 * i))));
            storeFrame (signal + 2 * i, loadFrame (signal + 2 * i) + amount.frame (i) * u);
        }
        hp12 = h; highPass = hp; lowPass = lp;
    }

private:
    StereoBiquad bandPass, hp12, highPass, lowPass;
};
} // namespace tolvar
