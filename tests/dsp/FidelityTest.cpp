// The fast chain (two channels per SIMD register, rational tanh, block-wise controls) against
// the plain reference form of the chain (ReferenceChain.h: JUCE IIR::Filter<float>, std::tanh),
// on 0.8-peak program material: every output sample within 1e-3 (-60 dBFS). Both are also
// compared with the same formulas and filters computed in double precision (ReferenceChainT<double>):
// the fast path is no further from it than the plain float form.
#include "ChainTestHelpers.h"
#include "ReferenceChain.h"

#include <gtest/gtest.h>

namespace tolvar
{
namespace
{
using namespace testing;

struct Setting
{
    const char* name;
    ChainInputs inputs;
};

// The benchmark's two settings.
std::vector<Setting> settings() { return { { "default", {} }, { "all stages", allStagesInputs() } }; }

TEST (Fidelity, FastChainMatchesThePlainReferenceWithin1e3)
{
    double worstOverall = 0.0;
    for (const double sr : { 44100.0, 48000.0, 96000.0 })
    {
        const auto material = makeProgramMaterial (sr, 1.5, 0.8f);
        for (const auto& setting : settings())
        {
            SignalChain chain;
            chain.prepare (sr, 512, setting.inputs);
            const auto& bank = chain.getStages().getFilterBank();
            for (const auto* set : { &bank.lowBandPass, &bank.lowResonantHighPass, &bank.lowPeak, &bank.hiBandPass,
                                     &bank.gritBandPass, &bank.gritHighPass, &bank.gritLowPass, &bank.hp12, &bank.hp20 })
                ASSERT_FALSE (set->precise); // the reference is float throughout

            auto fast = material;
            runStereo (chain, fast.left, fast.right, 512, setting.inputs);

            ReferenceChain reference (sr, setting.inputs);
            reference.setDriftPhases (0xCAFEBABEu, 0xFACE1234u);
            auto ref = material;
            float* ch[] { ref.left.data(), ref.right.data() };
            reference.process (ch, 2, ref.size());

            const auto worst = std::max (maxAbsDifference (fast.left, ref.left), maxAbsDifference (fast.right, ref.right));

            // The same formulas in double precision: how far each float form is from them.
            ReferenceChainT<double> precise (sr, setting.inputs);
            precise.setDriftPhases (0xCAFEBABEu, 0xFACE1234u);
            auto exact = material;
            float* pch[] { exact.left.data(), exact.right.data() };
            precise.process (pch, 2, exact.size());
            const auto fastError = std::max (maxAbsDifference (fast.left, exact.left), maxAbsDifference (fast.right, exact.right));
            const auto referenceError = std::max (maxAbsDifference (ref.left, exact.left), maxAbsDifference (ref.right, exact.right));
            std::cout << "[ fidelity ] " << sr << " Hz, " << setting.name << ": vs double precision: fast " << fastError
                      << ", float reference " << referenceError << std::endl;
            double peak = 0.0;
            for (auto v : ref.left)
                peak = std::max (peak, (double) std::abs (v));
            std::cout << "[ fidelity ] " << sr << " Hz, " << setting.name << ": max |fast - reference| = " << worst
                      << " (output peak " << peak << ")" << std::endl;
            // Measured: 1.7e-4 to 3.5e-4 at 44.1 and 48 kHz, 6.3e-4 (defaults) and 9.3e-4 (every
            // stage) at 96 kHz. The difference is the float roundoff noise of the low-frequency
            // biquads, which decorrelates as soon as one tanh result differs by an ulp from
            // std::tanh (with std::tanh in the fast path the two agree bit for bit); the float
            // reference carries as much of it, which the comparison with double precision shows.
            EXPECT_LT (worst, 1.0e-3) << sr << " Hz, " << setting.name;
            EXPECT_LT (fastError, 1.5 * referenceError + 1.0e-5) << sr << " Hz, " << setting.name;
            EXPECT_GT (peak, 0.05); // the comparison saw signal
            worstOverall = std::max (worstOverall, worst);
        }
    }
    RecordProperty ("worst_abs_difference", std::to_string (worstOverall));
}
} // namespace
} // namespace tolvar
