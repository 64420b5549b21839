#include "dsp/GritStage.h"

#include "dsp/ControlTargets.h"

#include <cmath>

namespace tolvar
{
float GritStage::driveDb (float b, float s) noexcept
{
    if (b <= 0.5f)
        return 18.0f * s * b;
    return 9.0f * s + std::pow (2.0f * (b - 0.5f), 1.2f) * 13.0f * s;
}

float GritStage::weight (float lowFrequency, float freqLimit) noexcept
{
    const auto fb = juce::jlimit (10.0f, 240.0f, lowFrequency);
    const auto l = juce::jlimit (10.0f, 240.0f, freqLimit);
    const auto t = std::min (1.5f * l, 240.0f);
    if (fb <= l)
        return 1.0f;
    if (fb >= t)
        return 0.0f;
    return 1.0f - (fb - l) / (t - l);
}

GritStage::Controls GritStage::computeControls (float b, float s, float m, float freqLimit,
                                                float lowFrequency, float bias) noexcept
{
    Controls c;
    c.drive = targets::gainFactor (driveDb (b, s));
    c.amount = weight (lowFrequency, freqLimit) * std::pow (b, 1.1f) * 1.1f * m;
    c.bias = bias;
    return c;
}

void GritStage::bind (const FilterBank& bank) noexcept
{
    for (auto& ch : channels)
    {
        ch.bandPass.bind (bank.gritBandPass);
        ch.hp12.bind (bank.gritHp12);
        ch.highPass.bind (bank.gritHighPass);
        ch.lowPass.bind (bank.gritLowPass);
    }
}

void GritStage::reset() noexcept
{
    for (auto& ch : channels)
        for (auto* b : { &ch.bandPass, &ch.hp12, &ch.highPass, &ch.lowPass })
            b->reset();
}

float GritStage::process (int channel, float x, const Controls& c) noexcept
{
    if (c.amount <= 1.0e-6f)
        return 0.0f; // the biquads hold their states while the stage is silent

    auto& ch = channels[channel];
    auto u = ch.bandPass.process (x) * c.drive;
    u = std::tanh (u + c.bias * u * u);
    u = ch.lowPass.process (ch.highPass.process (ch.hp12.process (u)));
    return c.amount * u;
}
} // namespace tolvar
