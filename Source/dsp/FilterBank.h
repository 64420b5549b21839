#pragma once

#include "dsp/Biquad.h"

#include <array>
#include <cstdint>

namespace tolvar
{
// The ten inputs the dynamic coefficient sets follow.
struct FilterInputs
{
    float sampleRate = 0.0f;
    float lowFrequency = 0.0f;
    float lowDriveDb = 0.0f;
    float lowResonanceQ = 0.0f;
    float lowPeakDb = 0.0f;
    float hiFrequency = 0.0f;
    float hiQ = 0.0f;
    float gritFreqLimit = 0.0f;
    float gritHighPassRatio = 0.0f;
    float gritLowPassRatio = 0.0f;
};

// The shared coefficient sets of the wet path. Biquads of several stages bind to the same set.
struct FilterBank
{
    CoefficientSet hp20, hp12, topLowPass;                       // static, shared by LOW drive and HI band
    CoefficientSet lowBandPass, lowResonantHighPass, lowPeak;    // dynamic, LOW band
    CoefficientSet hiBandPass;                                   // dynamic, HI band
    CoefficientSet gritBandPass, gritHp12, gritHighPass, gritLowPass; // grit (HP12 static)

    FilterBank();

    // For the HQ route: the bank runs at `factor` times the rate it designs for. Its sets are
    // designed as the standard route's and carried over to the running rate (CoefficientSet::
    // designCarried), so the band sounds as without HQ, small shifts of the float designs
    // included. Two are designed at the running rate instead: the HI band-pass keeps its centre
    // where it is set, and the top low-pass does there what it is for, keeping the driven bands
    // below 20 kHz before anything can fold back at four times the rate. All but the top low-pass
    // keep double coefficients and double states.
    void runAtMultipleOfDesignRate (int factor) noexcept;

    void designStatic (double sampleRate) noexcept;
    void designDynamic (const FilterInputs& in) noexcept;

private:
    std::array<CoefficientSet*, 11> allSets() noexcept;
    template <typename Design>
    void designSet (CoefficientSet& set, Design&& makeAtDesignRate) noexcept;

    int rateFactor = 1;
};

// The grit stage's centre frequency: min(limit, LOW frequency, sampleRate / 4), never below 10 Hz.
float gritFrequency (float gritFreqLimit, float lowFrequency, float sampleRate) noexcept;

// Redesigns the dynamic sets only when an input moved beyond its threshold since the last design.
class FilterUpdater
{
public:
    void invalidate() noexcept;

    // Returns true when the sets were redesigned.
    bool update (const FilterInputs& in, FilterBank& bank) noexcept;

    // How many times the dynamic sets were redesigned since construction.
    std::uint32_t redesignCount() const noexcept { return redesigns; }

private:
    bool needsUpdate (const FilterInputs& in) const noexcept;

    FilterInputs cache;
    bool valid = false;
    std::uint32_t redesigns = 0;
};
} // namespace tolvar
