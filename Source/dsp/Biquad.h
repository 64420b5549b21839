#pragma once

#include "dsp/Simd.h"

#include <juce_dsp/juce_dsp.h>

#include <array>

namespace tolvar
{
// A second-order coefficient set shared by several biquads. Replacing its coefficients changes
// every biquad bound to it at its next sample, without touching their states.
//
// Coefficients are designed and normalised exactly as JUCE's IIR::Coefficients<float> does
// (ArrayCoefficients designs, multiplied by the reciprocal of a0) and processed in single
// precision. Where rounding to float puts a pole on or outside the unit circle (very low
// frequencies at high sample rates, e.g. the LOW resonant high-pass at 10 Hz and 192 kHz), the set
// keeps a double-precision design instead and its biquads run in double, so the filter stays
// stable; everywhere else the float arithmetic is unchanged.
//
// The HQ route runs its sets at four times the rate. A set told to design in double keeps double
// coefficients there (its biquads keep double states, BiquadArithmetic::doubleState): with the
// poles that close to 1, float coefficients would move the low filters by a few percent and float
// states would add rounding noise near -70 dBc.
struct CoefficientSet
{
    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    bool precise = false;
    bool designInDouble = false;
    double pb0 = 1.0, pb1 = 0.0, pb2 = 0.0, pa1 = 0.0, pa2 = 0.0;

    // The same values in every lane, for the two-channel biquads.
    simd::F4 vb0 = simd::splat (1.0f), vb1 = simd::zero(), vb2 = simd::zero(), va1 = simd::zero(), va2 = simd::zero();
    simd::D2 vpb0 = simd::splatD (1.0), vpb1 = simd::zeroD(), vpb2 = simd::zeroD(), vpa1 = simd::zeroD(), vpa2 = simd::zeroD();
    // b1 - a1 b0 and b2 - a2 b0: how the input reaches the states once the output is substituted.
    simd::D2 vpc1 = simd::zeroD(), vpc2 = simd::zeroD();

    // raw: {b0, b1, b2, a0, a1, a2} as JUCE's ArrayCoefficients designs return them.
    void assign (const std::array<float, 6>& raw) noexcept;
    void assignPrecise (const std::array<double, 6>& raw) noexcept;
    void carry (double factor) noexcept;

    // Designs the set in float and falls back to double only when the float set is unstable,
    // unless it is told to design in double.
    template <typename Design>
    void design (Design&& makeCoefficients) noexcept
    {
        assign (makeCoefficients (float {}));
        if (designInDouble || ! isStable (a1, a2))
            assignPrecise (makeCoefficients (double {}));
    }

    // Designs the set as design() does at the rate of the standard route, then carries it to
    // `factor` times that rate: the same analog prototype (the bilinear transform undone at the
    // design rate, done again at the new one), so the response in the band stays the standard
    // route's, the small shifts of its float design included. Computed in double.
    template <typename Design>
    void designCarried (Design&& makeAtDesignRate, double factor) noexcept
    {
        assign (makeAtDesignRate (float {}));
        if (! isStable (a1, a2))
            assignPrecise (makeAtDesignRate (double {}));
        carry (factor);
    }

    void makePassThrough() noexcept { assign ({ 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f }); }

    // Both poles strictly inside the unit circle (the stability triangle of a second-order section).
    static bool isStable (double a1, double a2) noexcept
    {
        return std::abs (a2) < 1.0 && std::abs (a1) < 1.0 + a2;
    }
};

// How the biquads of a block compute, chosen once per block by the wet stages.
enum class BiquadArithmetic
{
    floatOnly,    // the caller knows that neither the set nor the state is in double precision
    mayBePrecise, // float, or double where the set or the state is
    doubleState   // the HQ route: sets that design in double keep a double state beside a float output
};

// Transposed direct form II, the arithmetic of JUCE's IIR::Filter for second-order sections,
// for two channels at once (each lane bit-identical to IIR::Filter<float>::processSample).
struct StereoBiquad
{
    const CoefficientSet* set = nullptr;
    simd::F4 s1 = simd::zero(), s2 = simd::zero();
    simd::D2 p1 = simd::zeroD(), p2 = simd::zeroD();
    bool statePrecise = false;

    void bind (const CoefficientSet& coefficients) noexcept { set = &coefficients; }

    void reset() noexcept
    {
        s1 = s2 = simd::zero();
        p1 = p2 = simd::zeroD();
        statePrecise = false;
    }

    template <BiquadArithmetic arithmetic = BiquadArithmetic::mayBePrecise>
    TOLVAR_ALWAYS_INLINE simd::F4 process (simd::F4 x) noexcept
    {
        using namespace simd;
        const auto& c = *set;
        if constexpr (arithmetic == BiquadArithmetic::doubleState)
            if (c.designInDouble)
                return processWithDoubleState (x);
        if constexpr (arithmetic != BiquadArithmetic::floatOnly)
            if (c.precise || statePrecise)
                return processSlow (x);

        const auto y = c.vb0 * x + s1;
        s1 = (c.vb1 * x - c.va1 * y) + s2;
        s2 = c.vb2 * x - c.va2 * y;
        return y;
    }

    // The output is b0 x + s1 in float, one multiply and one add on the signal's path as in the
    // float form; the recursion runs in double, so its rounding is never fed back through poles
    // close to 1 (where float sections at four times the rate would add noise near -70 dBc below
    // 100 Hz). s1 holds the double state rounded, for the next output. The double steps depend
    // only on this sample, so they run beside the signal's path.
    //
    // The recursion is the transposed form's with the exact output b0 x + p1 substituted:
    //   p1' = (b1 - a1 b0) x - a1 p1 + p2,   p2' = (b2 - a2 b0) x - a2 p1
    // so that one multiply-add separates a state from the next sample's (two in the plain form).
    TOLVAR_ALWAYS_INLINE simd::F4 processWithDoubleState (simd::F4 x) noexcept
    {
        using namespace simd;
        const auto& c = *set;
        const auto y = c.vb0 * x + s1;
        const auto in = toDouble (x);
        const auto previous = p1;
        p1 = (c.vpc1 * in + p2) - c.vpa1 * previous;
        p2 = c.vpc2 * in - c.vpa2 * previous;
        s1 = toFloat (p1);
        return y;
    }

    // Lane 1 (channel 1) state, to hold it unchanged while a mono block runs: the values of the
    // form in use (float states widen exactly), restored into the form in use afterwards.
    struct LaneState
    {
        double v1, v2;
    };

    LaneState lane1State() const noexcept;
    void restoreLane1 (const LaneState& state) noexcept;

    // The state is held in double: in the double form, or with the double state beside the float output.
    bool holdsDoubleState() const noexcept { return statePrecise || (set != nullptr && set->designInDouble); }

private:
    // Double-precision sections, and the switch of the state between the two forms, so that a
    // set that changes precision while its frequency ramps carries its state across.
    simd::F4 processSlow (simd::F4 x) noexcept;
};

// JUCE's second-order designs, without allocation, in either precision.
namespace designs
{
template <typename T>
std::array<T, 6> highPass (double sampleRate, double frequency, double q)
{
    return juce::dsp::IIR::ArrayCoefficients<T>::makeHighPass (sampleRate, (T) frequency, (T) q);
}

template <typename T>
std::array<T, 6> lowPass (double sampleRate, double frequency, double q)
{
    return juce::dsp::IIR::ArrayCoefficients<T>::makeLowPass (sampleRate, (T) frequency, (T) q);
}

template <typename T>
std::array<T, 6> bandPass (double sampleRate, double frequency, double q)
{
    return juce::dsp::IIR::ArrayCoefficients<T>::makeBandPass (sampleRate, (T) frequency, (T) q);
}

template <typename T>
std::array<T, 6> peak (double sampleRate, double frequency, double q, double gainFactor)
{
    return juce::dsp::IIR::ArrayCoefficients<T>::makePeakFilter (sampleRate, (T) frequency, (T) q, (T) gainFactor);
}
} // namespace designs
} // namespace tolvar
