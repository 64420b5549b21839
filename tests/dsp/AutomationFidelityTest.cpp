// The fast chain against the plain per-sample form of the whole frame (RampingReference.h) while
// parameters and settings change between blocks of varying sizes: ramps, the 16-sample filter
// updates, stage switches, bypass, limiter modes, LOW order and V3 all go through both.
#include "ChainTestHelpers.h"
#include "RampingReference.h"

#include <gtest/gtest.h>

#include <random>

namespace tolvar
{
namespace
{
using namespace testing;

ChainInputs randomInputs (std::mt19937& rng, int round)
{
    std::uniform_real_distribution<float> u (0.0f, 1.0f);
    ChainInputs in;
    auto& p = in.params;
    p.bypassOn = round % 9 == 8 ? 1.0f : 0.0f;
    p.inputGain = -6.0f + 12.0f * u (rng);
    p.outputGain = -6.0f + 12.0f * u (rng);
    p.headroom = 0.4f + 0.4f * u (rng);
    p.trafoOn = u (rng) > 0.3f ? 1.0f : 0.0f;
    p.wetPolarity = u (rng) > 0.8f ? 1.0f : 0.0f;
    p.msDelayForPhase = u (rng) > 0.5f ? 6.0f * u (rng) : 0.0f;
    p.globalMix = u (rng) > 0.5f ? 100.0f : 100.0f * u (rng);
    p.clipMode = (float) (round % 3);
    p.bassFrequency = 30.0f + 170.0f * u (rng);
    p.bassAmplitude = 60.0f * u (rng);
    p.bassDrive = 50.0f * u (rng);
    p.bassDriveAmount = u (rng);
    p.tol = 60.0f * u (rng);
    p.mainDriveFrequency = 200.0f + 8000.0f * u (rng);
    p.mainDriveQ = 100.0f * u (rng);
    p.mainDriveSaturation = 60.0f * u (rng);
    p.mainDriveAmount = u (rng);
    in.settings.bassResoPostDrive = round % 4 != 1;
    in.settings.v3Enabled = round % 5 == 2;
    in.settings.grit = { 50.0f + 150.0f * u (rng), 50.0f + 150.0f * u (rng), 60.0f + 300.0f * u (rng),
                         0.5f + 1.5f * u (rng), 3.0f + 7.0f * u (rng), 0.5f * u (rng) };
    return in;
}

TEST (AutomationFidelity, FastChainFollowsThePlainFormThroughParameterChanges)
{
    for (const double sr : { 44100.0, 48000.0, 96000.0 })
    {
        std::mt19937 rng (21);
        const auto material = makeProgramMaterial (sr, 3.0, 0.8f);
        auto inputs = randomInputs (rng, 0);

        SignalChain chain;
        chain.prepare (sr, 512, inputs);
        RampingReference reference (sr, inputs);
        reference.setDriftPhases (chain.getDrift().phase (0), chain.getDrift().phase (1));

        auto fast = material, ref = material;
        MeterLevels meters;
        const int sizes[] { 512, 97, 256, 1, 333, 64, 1024, 7 };
        int position = 0, block = 0, round = 0;
        while (position < material.size())
        {
            if (block % 23 == 22)
                inputs = randomInputs (rng, ++round);
            const auto n = std::min (sizes[block % 8], material.size() - position);
            float* fc[] { fast.left.data() + position, fast.right.data() + position };
            chain.process (fc, 2, n, inputs, meters);
            float* rc[] { ref.left.data() + position, ref.right.data() + position };
            reference.process (rc, 2, n, inputs);
            position += n;
            ++block;
        }

        const auto worst = std::max (maxAbsDifference (fast.left, ref.left), maxAbsDifference (fast.right, ref.right));
        std::cout << "[ automation ] " << sr << " Hz, " << round << " changes: max |fast - reference| = " << worst << std::endl;
        // Measured: 5.8e-4 (44.1 kHz), 6.2e-4 (48 kHz), 2.6e-3 (96 kHz). With std::tanh in the fast
        // path the two are bit-identical at all three rates (checked when this test was written):
        // what remains is the float roundoff noise of the low-frequency biquads, decorrelated by
        // one-ulp differences of the fast tanh, which grows with the sample rate.
        EXPECT_LT (worst, sr > 50000.0 ? 4.0e-3 : 1.0e-3) << sr;
    }
}
} // namespace
} // namespace tolvar
