// The resampler's symmetric FIR filters: every length, in the plain form and in the wide fused
// form, computes the convolution of its window of frames, channel by channel, to float rounding.
#include "dsp/Simd.h"
#include "dsp/SymmetricFir.h"

#include <gtest/gtest.h>

#include <random>

namespace tolvar
{
namespace
{
// Restores the processor's choice of arithmetic when a test ends.
struct FusedArithmeticChoice
{
    explicit FusedArithmeticChoice (bool allowed) { simd::allowFusedArithmetic (allowed); }
    ~FusedArithmeticChoice() { simd::allowFusedArithmetic (true); }
};

std::vector<double> symmetricImpulse (int length, std::mt19937& random)
{
    std::uniform_real_distribution<double> tap (-0.5, 0.5);
    std::vector<double> impulse ((size_t) length);
    for (int i = 0; i < (length + 1) / 2; ++i)
        impulse[(size_t) i] = impulse[(size_t) (length - 1 - i)] = tap (random);
    return impulse;
}

// The largest difference between apply() and the convolution in double over a run of frames,
// relative to the sum of the magnitudes of the products (the scale of the float rounding).
double largestRelativeError (int length, bool fused)
{
    const FusedArithmeticChoice choice (fused);
    std::mt19937 random ((unsigned) length);
    const auto impulse = symmetricImpulse (length, random);
    const double gain = 2.0;
    SymmetricFir fir;
    fir.design (impulse, gain);

    constexpr int numFrames = 64;
    FrameHistory history;
    history.prepare (length + 4, numFrames);
    std::uniform_real_distribution<float> sample (-1.0f, 1.0f);
    for (int i = -(length + 4); i < numFrames; ++i)
    {
        history.frame (i)[0] = sample (random);
        history.frame (i)[1] = sample (random);
    }

    double worst = 0.0;
    for (int t = 0; t < numFrames; ++t)
    {
        const auto y = fir.apply (history.frame (t));
        const float out[] { simd::lane0 (y), simd::lane1 (y) };
        for (int ch = 0; ch < 2; ++ch)
        {
            double exact = 0.0, scale = 0.0;
            for (int i = 0; i < length; ++i)
            {
                const auto term = (double) (float) (gain * impulse[(size_t) i]) * history.frame (t - i)[ch];
                exact += term;
                scale += std::abs (term);
            }
            worst = std::max (worst, std::abs ((double) out[ch] - exact) / scale);
        }
    }
    return worst;
}

TEST (SymmetricFir, EveryLengthIsItsConvolutionInBothForms)
{
    // Short branches of the half-band stages up to the steep last stage, odd and even, around the
    // lengths where the wide form's padding starts and ends.
    for (const int length : { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15, 16, 17, 23, 24, 25, 31, 33, 47, 64, 97, 193 })
        for (const bool fused : { false, true })
            EXPECT_LT (largestRelativeError (length, fused), 1.0e-6) << "length " << length << (fused ? ", fused" : "");
}
TEST (SymmetricFir, ApplyManyIsApplyAtEachStep)
{
    // The resampler's three uses: consecutive outputs, every other output frame (interpolating),
    // every other input frame (decimating).
    std::mt19937 random (3);
    SymmetricFir fir;
    fir.design (symmetricImpulse (25, random), 1.0);
    FrameHistory history;
    history.prepare (29, 64);
    std::uniform_real_distribution<float> sample (-1.0f, 1.0f);
    for (int i = -29; i < 64; ++i)
        history.frame (i)[0] = history.frame (i)[1] = sample (random);

    for (const auto& [inputStep, outputStep] : { std::pair { 1, 1 }, std::pair { 1, 2 }, std::pair { 2, 1 } })
    {
        constexpr int count = 30;
        std::vector<float> out ((size_t) (2 * outputStep * count), -9.0f);
        fir.applyMany (history.frame (0), count, inputStep, out.data(), outputStep);
        for (int j = 0; j < count; ++j)
        {
            const auto expected = fir.apply (history.frame (inputStep * j));
            EXPECT_EQ (out[(size_t) (2 * outputStep * j)], simd::lane0 (expected)) << inputStep << ", " << outputStep << ": " << j;
            EXPECT_EQ (out[(size_t) (2 * outputStep * j + 1)], simd::lane1 (expected)) << inputStep << ", " << outputStep << ": " << j;
        }
    }
}
} // namespace
} // namespace tolvar
