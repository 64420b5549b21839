#pragma once

#include "dsp/FilterBank.h"
#include "dsp/FrameLoops.h"

namespace tolvar
{
// A resonant high-pass at the LOW frequency followed by a peak at the same frequency, trimmed
//. At zero resonance it is a Butterworth high-pass; it always runs.
class LowResonance
{
public:
    void bind (const FilterBank& bank) noexcept
    {
        highPass.bind (bank.lowResonantHighPass);
        peak.bind (bank.lowPeak);
    }

    void reset() noexcept
    {
        highPass.reset();
        peak.reset();
    }

    std::array<StereoBiquad*, 2> biquads() noexcept { return { &highPass, &peak }; }

    template <BiquadArithmetic arithmetic = BiquadArithmetic::mayBePrecise>
    TOLVAR_ALWAYS_INLINE simd::F4 process (simd::F4 x, simd::F4 trimGain) noexcept
    {
        return peak.process<arithmetic> (highPass.process<arithmetic> (x)) * trimGain;
    }

    // process() over a block of interleaved frames in place; trimGain is frames::Constant or
    // frames::PerFrame.
    template <BiquadArithmetic arithmetic, typename Control>
    TOLVAR_ALWAYS_INLINE void processFrames (float* signal, int numFrames, Control trimGain) noexcept
    {
        using namespace simd;
        auto hp = highPass, pk = peak;
        for (int i = 0; i < numFrames; ++i)
            storeFrame (signal + 2 * i, pk.process<arithmetic> (hp.process<arithmetic> (loadFrame (signal + 2 * i))) * trimGain.frame (i));
        highPass = hp;
        peak = pk;
    }

    simd::F4 process (simd::F4 x, float trimGain) noexcept { return process (x, simd::splat (trimGain)); }

private:
    StereoBiquad highPass, peak;
};
} // namespace tolvar
