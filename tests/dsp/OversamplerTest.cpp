// The four-times resampler of the HQ route: up and down it is an exact whole-sample delay of the
// band, it passes the band flat, stops the images on the way up and everything that would fold
// back on the way down, and mono is the left channel of stereo.
#include "ChainTestHelpers.h"

#include "dsp/Oversampler.h"

#include <gtest/gtest.h>

#include <complex>

namespace tolvar
{
namespace
{
using namespace testing;

constexpr int factor = Oversampler::factor;
constexpr int piece = Oversampler::maxPiece;

struct Stereo
{
    explicit Stereo (size_t n) : left (n), right (n) {}
    std::vector<float> left, right;
};

// The level in dB of a sine of the given frequency (cycles per sample) in v[from..]: its
// correlation with a Hann-windowed complex exponential, blind to frequencies far from it.
double levelDb (const std::vector<float>& v, size_t from, double cyclesPerSample)
{
    std::complex<double> sum;
    double windowSum = 0.0;
    const auto n = v.size() - from;
    for (size_t i = 0; i < n; ++i)
    {
        const auto w = 0.5 - 0.5 * std::cos (2.0 * pi * (double) i / (double) n);
        sum += w * (double) v[from + i] * std::polar (1.0, -2.0 * pi * cyclesPerSample * (double) (from + i));
        windowSum += w;
    }
    return 20.0 * std::log10 (std::max (2.0 * std::abs (sum) / windowSum, 1.0e-12));
}

Stereo up (Oversampler& os, const Stereo& x, int numChannels = 2)
{
    Stereo high (x.left.size() * factor);
    for (size_t start = 0; start < x.left.size(); start += piece)
    {
        const auto length = (int) std::min ((size_t) piece, x.left.size() - start);
        const float* in[] { x.left.data() + start, x.right.data() + start };
        float* out[] { high.left.data() + factor * start, high.right.data() + factor * start };
        os.upsample (in, numChannels, length, out);
    }
    return high;
}

Stereo down (Oversampler& os, const Stereo& high, int numChannels = 2)
{
    Stereo y (high.left.size() / factor);
    for (size_t start = 0; start < y.left.size(); start += piece)
    {
        const auto length = (int) std::min ((size_t) piece, y.left.size() - start);
        const float* in[] { high.left.data() + factor * start, high.right.data() + factor * start };
        float* out[] { y.left.data() + start, y.right.data() + start };
        os.downsample (in, numChannels, length, out);
    }
    return y;
}

Stereo tones (std::initializer_list<double> cyclesPerSample, size_t n)
{
    Stereo x (n);
    double phase = 0.3;
    for (const auto f : cyclesPerSample)
    {
        for (size_t i = 0; i < n; ++i)
        {
            x.left[i] += 0.1f * (float) std::sin (2.0 * pi * f * (double) i + phase);
            x.right[i] += 0.1f * (float) std::cos (2.0 * pi * f * (double) i + 2.0 * phase);
        }
        phase += 1.1;
    }
    return x;
}

TEST (Oversampler, UpAndDownIsAWholeSampleDelayOfTheBand)
{
    Oversampler os;
    const auto latency = (size_t) os.latencySamples();
    ASSERT_GT (latency, 0u);
    ASSERT_LT (latency, 200u);

    const auto x = tones ({ 0.0013, 0.021, 0.09, 0.17, 0.26, 0.33, 0.41, 0.435 }, 12000);
    const auto y = down (os, up (os, x));
    double worst = 0.0;
    for (size_t i = 1000; i < x.left.size(); ++i)
        worst = std::max ({ worst, (double) std::abs (y.left[i] - x.left[i - latency]),
                            (double) std::abs (y.right[i] - x.right[i - latency]) });
    EXPECT_LT (worst, 2.0e-4) << "within -74 dB of the 0.8 peak"; // one sample off would be ~0.1

    // An impulse comes out symmetric about the latency: linear phase.
    Oversampler fresh;
    Stereo impulse (1024);
    impulse.left[0] = impulse.right[0] = 1.0f;
    const auto h = down (fresh, up (fresh, impulse));
    const auto peak = std::max_element (h.left.begin(), h.left.end(), [] (float a, float b) { return std::abs (a) < std::abs (b); });
    EXPECT_EQ ((size_t) (peak - h.left.begin()), latency);
    for (size_t k = 1; k < 60; ++k)
        EXPECT_NEAR (h.left[latency - k], h.left[latency + k], 1.0e-6) << k;
}

TEST (Oversampler, PassesTheBandFlat)
{
    for (const double f : { 0.002, 0.05, 0.2, 0.35, 0.42, 0.44 })
    {
        Oversampler os;
        const auto x = tones ({ f }, 16000);
        const auto y = down (os, up (os, x));
        EXPECT_NEAR (levelDb (y.left, 4000, f), levelDb (x.left, 4000, f), 0.01) << f;
    }
}

TEST (Oversampler, StopsTheImagesOnTheWayUp)
{
    for (const double f : { 0.05, 0.2, 0.4 })
    {
        Oversampler os;
        const auto high = up (os, tones ({ f }, 8000));
        const auto tone = levelDb (high.left, 8000, f / factor);
        // At four times the rate the images lie at k +- f host cycles, for k = 1, 2, 3.
        for (const double image : { 1.0 - f, 1.0 + f, 2.0 - f, 2.0 + f, 3.0 - f })
            EXPECT_LT (levelDb (high.left, 8000, image / factor) - tone, -88.0) << f << " at " << image;
    }
}

TEST (Oversampler, StopsEverythingThatWouldFoldBackOnTheWayDown)
{
    // Tones at four times the rate, in host cycles per sample, from half the host's rate up.
    for (const double f : { 0.5, 0.503, 0.52, 0.56, 0.7, 1.0, 1.3, 1.5, 1.56, 1.7, 1.97 })
    {
        Oversampler os;
        Stereo high (4 * 16000);
        for (size_t i = 0; i < high.left.size(); ++i)
            high.left[i] = high.right[i] = 0.5f * (float) std::sin (2.0 * pi * f / factor * (double) i);
        const auto y = down (os, high);
        const auto folded = std::abs (f - std::round (f));
        EXPECT_LT (levelDb (y.left, 4000, folded) - 20.0 * std::log10 (0.5), -88.0) << f << " folds to " << folded;
    }
}

TEST (Oversampler, MonoIsTheLeftChannelOfStereo)
{
    Oversampler stereo, mono;
    const auto x = tones ({ 0.01, 0.3 }, 3000);
    const auto both = down (stereo, up (stereo, x));
    const auto left = down (mono, up (mono, x, 1), 1);
    EXPECT_EQ (left.left, both.left);
}
} // namespace
} // namespace tolvar
