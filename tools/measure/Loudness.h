#pragma once

#include <vector>

namespace tolvar::measure
{
// A stereo (or mono: right empty) signal at a sample rate.
struct Stereo
{
    std::vector<float> left, right;
    double sampleRate = 48000.0;

    int size() const noexcept { return (int) left.size(); }
    bool isMono() const noexcept { return right.empty(); }
    double seconds() const noexcept { return size() / sampleRate; }
};

// ITU-R BS.1770-4 loudness, measured offline in double precision with the K-weighting of
// dsp/KWeighting: blocks of 400 ms every 100 ms (momentary) or of 3 s every 100 ms (short-term),
// each the channels' K-weighted mean squares summed.
class Loudness
{
public:
    explicit Loudness (const Stereo& signal);

    // Integrated loudness of the part from fromSeconds on: the 400 ms blocks inside it, gated at
    // -70 LUFS and then 10 LU below their mean (BS.1770-4). -inf when nothing passes the gates.
    double integrated (double fromSeconds = 0.0) const;

    // Short-term loudness (3 s) of the windows ending every 100 ms, the first at 3 s.
    std::vector<double> shortTermSeries() const;
    static constexpr double seriesStepSeconds = 0.1;

private:
    // Mean squares (channels summed) of consecutive 100 ms steps.
    std::vector<double> steps;
    double sampleRate;
};

// The K-weighted loudness of a whole signal at once: -0.691 + 10 log10 of the channels' summed
// mean squares, without gating.
double ungatedLoudness (const Stereo& signal);
} // namespace tolvar::measure
