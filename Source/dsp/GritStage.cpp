/*
 * Turns the grit amount b, drive scale s, mix scale m, frequency limit and bias into
 * GritStage::Controls, and binds the stage's four biquads to the bank's grit sets. Drive grows
 * linearly up to b = 0.5 and steeper beyond it.
 */
#include "dsp/GritStage.h"

#include "dsp/ControlTargets.h"
#include "dsp/FastMath.h"

#include <cmath>

namespace tolvar
{
float GritStage::driveDb (float b, float s) noexcept
{
    // Both branches give 9 * s at b = 0.5; at b = 1 and s = 1 the result is 9 + 13 = 22 dB.
    if (b <= 0.5f)
        return 18.0f * s * b;
    return 9.0f * s + std::pow (2.0f * (b - 0.5f), 1.2f) * 13.0f * s;
}

float GritStage::weight (float lowFrequency, float freqLimit) noexcept
{
    const auto fb = juce::jlimit (10.0f, 240.0f, lowFrequency);
    const auto l = juce::jlimit (10.0f, 240.0f, freqLimit);
    const auto t = std::min (1.5f * l, 240.0f);
    // For example, a limit of 100 gives t = 150, so a LOW frequency of 125 weighs 0.5.
    if (fb <= l)
        return 1.0f;
    if (fb >= t)
        return 0.0f;
    return 1.0f - (fb - l) / (t - l);
}

GritStage::Controls GritStage::computeControls (float b, float s, float m, float freqLimit,
                                                float lowFrequency, float bias) noexcept
{
    return Controls::of (targets::gainFactor (driveDb (b, s)),
                         weight (lowFrequency, freqLimit) * std::pow (b, 1.1f) * 1.1f * m, bias);
}

void GritStage::bind (const FilterBank& bank) noexcept
{
    bandPass.bind (bank.gritBandPass);
    hp12.bind (bank.gritHp12);
    highPass.bind (bank.gritHighPass);
    lowPass.bind (bank.gritLowPass);
}

void GritStage::reset() noexcept
{
    for (auto* b : biquads())
        b->reset();
}

} // namespace tolvar
