#pragma once

#include "dsp/DrivenBand.h"
#include "dsp/GritStage.h"
#include "dsp/Transformer.h"

namespace tolvar::detail
{
// The control values of the per-sample wet chain for one sample (or for a whole block while no
// control ramps), in the form the stages take them: both channels in one register.
struct FrameControls
{
    Transformer::Constants constants = Transformer::Constants::make(); // with the tanh constants
    simd::F4 bandIn = simd::opaque (simd::splat (DrivenBand::bandIn));
    simd::F4 pre, post, trim, outputTrim;
    float trafo = 0.0f;
    simd::F4 trafoV;
    GritStage::Controls grit;
    DrivenBand::Gains low, hi;

    void setTrafo (float amount) noexcept
    {
        trafo = amount;
        trafoV = simd::splat (amount);
    }
};
} // namespace tolvar::detail
