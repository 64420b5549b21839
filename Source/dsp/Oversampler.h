#pragma once

#include "dsp/SymmetricFir.h"

namespace tolvar
{
// Four-times up- and down-sampling of one or two channels through two stages of linear-phase FIR
// filters, in pieces of up to maxPiece host samples.
//
// Going up, two half-band filters remove the images of the signal. Coming down, a half-band filter
// takes off the band that would fold onto the host's band, and the last stage, from twice the
// host's rate to it, is a steep low-pass that passes up to 0.44 of the host's rate and stops
// everything from half of it on: harmonics made above half the host's rate are filtered away
// instead of folding back, not even into the top of the band. The filters do not depend on the
// rate, and their lengths make the delay of the way up and down a whole number of host samples.
//
// A half-band filter has every other coefficient zero but the centre, so each stage splits into a
// short symmetric filter on every other sample and a plain delay on the others.
class Oversampler
{
public:
    static constexpr int factor = 4;
    static constexpr int maxPiece = 256;

    // Designs the filters and makes the buffers (allocates).
    Oversampler();

    void reset() noexcept;

    // The delay of upsample followed by downsample, in host samples.
    int latencySamples() const noexcept { return latency; }

    // numSamples (at most maxPiece) frames in, factor * numSamples frames out, planar.
    void upsample (const float* const* in, int numChannels, int numSamples, float* const* out) noexcept;

    // factor * numSamples frames in, numSamples (at most maxPiece) frames out, planar.
    void downsample (const float* const* in, int numChannels, int numSamples, float* const* out) noexcept;

private:
    // The filtered half of a half-band stage and the delay of the centre tap, in samples of the
    // lower rate.
    struct HalfBand
    {
        SymmetricFir branch;
        int centreDelay = 0;
        FrameHistory frames, centreFrames; // the decimator's two subsequences; the interpolator uses frames only
    };

    void interpolate (HalfBand& stage, int numFrames, float* interleavedOut) noexcept;

    HalfBand upFirst, upSecond, downSecond;
    SymmetricFir downFirst;
    FrameHistory downFirstFrames;
    float quadruple[2 * factor * maxPiece] {}; // the way up's last stage, interleaved
    float heldQuadruple[2] {}; // the last frame at four times the rate: the next piece's first odd one
    float hostRate[2 * maxPiece] {}; // the way down's output, interleaved
    int latency = 0;
};
} // namespace tolvar
