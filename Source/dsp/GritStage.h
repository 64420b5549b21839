#pragma once

#include "dsp/FilterBank.h"

namespace tolvar
{
// Adds a band-limited, asymmetrically saturated copy of the low end: the signal is band-passed at
// the grit frequency, driven into tanh(u + bias * u^2) (even harmonics), filtered to a band above
// the grit frequency and scaled by the grit amount J. process() returns only the added part.
class GritStage
{
public:
    struct Controls
    {
        float drive = 0.0f;  // D, a gain factor
        float amount = 0.0f; // J
        float bias = 0.0f;   // beta
    };

    // amount b = tol/100, driveScale s, mixScale m, freqLimit L, lowFrequency f_b, bias.
    static Controls computeControls (float amount, float driveScale, float mixScale, float freqLimit,
                                     float lowFrequency, float bias) noexcept;
    static float driveDb (float amount, float driveScale) noexcept;
    static float weight (float lowFrequency, float freqLimit) noexcept;

    void bind (const FilterBank& bank) noexcept;
    void reset() noexcept;

    float process (int channel, float x, const Controls& c) noexcept;

private:
    struct Channel
    {
        Biquad bandPass, hp12, highPass, lowPass;
    };
    Channel channels[2];
};
} // namespace tolvar
