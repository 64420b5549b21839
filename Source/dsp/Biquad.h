#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>

namespace tolvar
{
// A second-order coefficient set shared by several biquads. Replacing its coefficients changes
// every biquad bound to it at its next sample, without touching their states.
//
// Coefficients are designed and normalised exactly as JUCE's IIR::Coefficients<float> does and
// processed in single precision. Where rounding to float would put a pole on or outside the
// unit circle (very low frequencies at high sample rates), the set keeps a double-precision
// design and its biquads run in double, so the filter stays stable.
struct CoefficientSet
{
    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    bool precise = false;
    double pb0 = 1.0, pb1 = 0.0, pb2 = 0.0, pa1 = 0.0, pa2 = 0.0;

    // raw: {b0, b1, b2, a0, a1, a2} as JUCE's ArrayCoefficients designs return them.
    void assign (const std::array<float, 6>& raw) noexcept;
    void assignPrecise (const std::array<double, 6>& raw) noexcept;

    // Designs the set in float and falls back to double only when the float set is unstable.
    template <typename Design>
    void design (Design&& makeCoefficients) noexcept
    {
        assign (makeCoefficients (float {}));
        if (! isStable (a1, a2))
            assignPrecise (makeCoefficients (double {}));
    }

    void makePassThrough() noexcept { assign ({ 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f }); }

    static bool isStable (double a1, double a2) noexcept
    {
        return std::abs (a2) < 1.0 && std::abs (a1) < 1.0 + a2;
    }
};

// Transposed direct form II, the arithmetic of JUCE's IIR::Filter for second-order sections.
struct Biquad
{
    const CoefficientSet* set = nullptr;
    float s1 = 0.0f, s2 = 0.0f;
    double p1 = 0.0, p2 = 0.0;

    void bind (const CoefficientSet& coefficients) noexcept { set = &coefficients; }
    void reset() noexcept { s1 = s2 = 0.0f; p1 = p2 = 0.0; }

    float process (float x) noexcept
    {
        const auto& c = *set;
        if (c.precise)
            return processPrecise (x);

        const auto y = c.b0 * x + s1;
        s1 = c.b1 * x - c.a1 * y + s2;
        s2 = c.b2 * x - c.a2 * y;
        return y;
    }

private:
    float processPrecise (float x) noexcept
    {
        const auto& c = *set;
        const double in = x;
        const auto y = c.pb0 * in + p1;
        p1 = c.pb1 * in - c.pa1 * y + p2;
        p2 = c.pb2 * in - c.pa2 * y;
        return (float) y;
    }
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
