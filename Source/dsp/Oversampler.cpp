#include "dsp/Oversampler.h"

#include <juce_dsp/juce_dsp.h>

namespace tolvar
{
namespace
{
using Design = juce::dsp::FilterDesign<double>;

// Transition widths are fractions of the rate each filter runs at.
// First stage up: passes up to 0.44 of the host's rate, -90 dB from 0.56 of it on.
constexpr double upFirstWidth = 0.06, upFirstStopDb = -90.0;
// Second stage, both ways: passes up to half the host's rate and stops from 1.5 times it, the
// band that would fold onto the host's band.
constexpr double secondWidth = 0.25, secondStopDb = -100.0;
// Last stage down: passes up to 0.44 of the host's rate and stops from half of it.
constexpr double lastPassEdge = 0.44 / 2.0, lastStopEdge = 0.25, lastAttenuationDb = 90.0;

std::vector<double> halfBand (double transitionWidth, double stopDb)
{
    const auto coefficients = Design::designFIRLowpassHalfBandEquirippleMethod (transitionWidth, stopDb);
    const auto* c = coefficients->getRawCoefficients();
    return { c, c + coefficients->getFilterOrder() + 1 };
}

// A Kaiser-window low-pass whose order is a multiple of four: its delay, half the order, is then
// an even number of samples at twice the host's rate, which keeps the whole delay a whole number
// of host samples. Scaled to a gain of exactly 1 at DC.
std::vector<double> steepLowPass()
{
    const auto width = lastStopEdge - lastPassEdge;
    const auto beta = 0.1102 * (lastAttenuationDb - 8.7);
    const auto estimate = (lastAttenuationDb - 7.95) / (2.285 * juce::MathConstants<double>::twoPi * width);
    const auto order = (size_t) std::ceil (estimate / 4.0) * 4;
    const auto cutoff = 0.5 * (lastPassEdge + lastStopEdge);
    const auto coefficients = Design::designFIRLowpassWindowMethod (cutoff, 1.0, order,
                                                                    juce::dsp::WindowingFunction<double>::kaiser, beta);
    const auto* c = coefficients->getRawCoefficients();
    std::vector<double> impulse (c, c + order + 1);
    double sum = 0.0;
    for (const auto v : impulse)
        sum += v;
    for (auto& v : impulse)
        v /= sum;
    return impulse;
}

// A half-band impulse of length 4n + 3 is zero at every even distance from its centre (2n + 1)
// but the centre, 0.5: its even-indexed taps are the branch, the centre a delay of n samples of
// the lower rate. Returns the delay of the whole filter in samples of the higher rate.
int splitHalfBand (const std::vector<double>& impulse, double gain, SymmetricFir& branch, int& centreDelay)
{
    const auto centre = (int) impulse.size() / 2;
    std::vector<double> even;
    for (size_t i = 0; i < impulse.size(); ++i)
    {
        if (i % 2 == 0)
            even.push_back (impulse[i]);
        else
            jassert ((int) i == centre || std::abs (impulse[i]) < 1.0e-12);
    }
    branch.design (even, gain);
    centreDelay = (centre - 1) / 2;
    return centre;
}
} // namespace

Oversampler::Oversampler()
{
    // An interpolator makes one sample of two out of nothing: twice the gain keeps the level, and
    // makes the centre tap exactly 1.
    const auto upFirstDelay = splitHalfBand (halfBand (upFirstWidth, upFirstStopDb), 2.0, upFirst.branch, upFirst.centreDelay);
    const auto upSecondDelay = splitHalfBand (halfBand (secondWidth, secondStopDb), 2.0, upSecond.branch, upSecond.centreDelay);
    const auto downSecondDelay = splitHalfBand (halfBand (secondWidth, secondStopDb), 1.0, downSecond.branch, downSecond.centreDelay);
    const auto last = steepLowPass();
    downFirst.design (last, 1.0);

    // Room for each window (and the padding of SymmetricFir) before the new frames.
    upFirst.frames.prepare (upFirst.branch.length() + 4, maxPiece);
    upSecond.frames.prepare (upSecond.branch.length() + 4, 2 * maxPiece);
    downSecond.frames.prepare (downSecond.branch.length() + 4, 2 * maxPiece);
    downSecond.centreFrames.prepare (downSecond.centreDelay + 4, 2 * maxPiece);
    downFirstFrames.prepare (downFirst.length() + 4, 2 * maxPiece);

    // In samples of four times the rate: twice each outer delay, once each inner one.
    const auto downFirstDelay = (int) last.size() / 2;
    const auto quadrupleDelay = 2 * upFirstDelay + upSecondDelay + downSecondDelay + 2 * downFirstDelay;
    jassert (quadrupleDelay % factor == 0);
    latency = quadrupleDelay / factor;
}

void Oversampler::reset() noexcept
{
    for (auto* history : { &upFirst.frames, &upSecond.frames, &downSecond.frames, &downSecond.centreFrames, &downFirstFrames })
        history->reset();
    heldQuadruple[0] = heldQuadruple[1] = 0.0f;
}

void Oversampler::interpolate (HalfBand& stage, int numFrames, float* interleavedOut) noexcept
{
    stage.branch.applyMany (stage.frames.frame (0), numFrames, 1, interleavedOut, 2);
    for (int t = 0; t < numFrames; ++t)
        simd::storeFrame (interleavedOut + 4 * t + 2, simd::loadFrame (stage.frames.frame (t - stage.centreDelay)));
    stage.frames.endPiece (numFrames);
}

void Oversampler::upsample (const float* const* in, int numChannels, int numSamples, float* const* out) noexcept
{
    jassert (numSamples <= maxPiece);
    const bool stereo = numChannels > 1;
    for (int i = 0; i < numSamples; ++i)
    {
        auto* frame = upFirst.frames.frame (i);
        frame[0] = in[0][i];
        frame[1] = stereo ? in[1][i] : 0.0f;
    }
    interpolate (upFirst, numSamples, upSecond.frames.frame (0));

    interpolate (upSecond, 2 * numSamples, quadruple);
    for (int i = 0; i < factor * numSamples; ++i)
    {
        out[0][i] = quadruple[2 * i];
        if (stereo)
            out[1][i] = quadruple[2 * i + 1];
    }
}

void Oversampler::downsample (const float* const* in, int numChannels, int numSamples, float* const* out) noexcept
{
    jassert (numSamples <= maxPiece);
    const bool stereo = numChannels > 1;
    const auto twice = 2 * numSamples;

    // The even samples go through the branch, the odd ones (each paired with the even one after
    // it) to the centre tap.
    for (int k = 0; k < twice; ++k)
    {
        auto* even = downSecond.frames.frame (k);
        auto* odd = downSecond.centreFrames.frame (k);
        even[0] = in[0][2 * k];
        even[1] = stereo ? in[1][2 * k] : 0.0f;
        odd[0] = k > 0 ? in[0][2 * k - 1] : heldQuadruple[0];
        odd[1] = k > 0 ? (stereo ? in[1][2 * k - 1] : 0.0f) : heldQuadruple[1];
    }
    heldQuadruple[0] = in[0][2 * twice - 1];
    heldQuadruple[1] = stereo ? in[1][2 * twice - 1] : 0.0f;

    const auto half = simd::splat (0.5f);
    downSecond.branch.applyMany (downSecond.frames.frame (0), twice, 1, downFirstFrames.frame (0), 1);
    for (int k = 0; k < twice; ++k)
    {
        const auto centre = simd::loadFrame (downSecond.centreFrames.frame (k - downSecond.centreDelay));
        simd::storeFrame (downFirstFrames.frame (k), simd::loadFrame (downFirstFrames.frame (k)) + half * centre);
    }
    downSecond.frames.endPiece (twice);
    downSecond.centreFrames.endPiece (twice);

    downFirst.applyMany (downFirstFrames.frame (0), numSamples, 2, hostRate, 1);
    for (int i = 0; i < numSamples; ++i)
    {
        out[0][i] = hostRate[2 * i];
        if (stereo)
            out[1][i] = hostRate[2 * i + 1];
    }
    downFirstFrames.endPiece (twice);
}
} // namespace tolvar
