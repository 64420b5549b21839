/*
 * Measures loudness offline. Each channel is K-weighted through the sections from
 * KWeighting::design and squared, and the channels' squares are summed. The constructor averages
 * these sums into 100 ms steps. integrated and shortTermSeries build 400 ms and 3 s blocks from
 * consecutive steps, and ungatedLoudness averages a whole signal at once.
 */
#include "Loudness.h"

#include "dsp/KWeighting.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace tolvar::measure
{
namespace
{
constexpr double minusInfinity = -std::numeric_limits<double>::infinity();

// Converts a mean square to LUFS with the -0.691 offset. Zero gives -inf, so silent blocks fail
// every gate.
double lufs (double meanSquare) { return meanSquare > 0.0 ? -0.691 + 10.0 * std::log10 (meanSquare) : minusInfinity; }

// Runs the sections in series over a double copy of the channel. Each section's state starts at
// zero, and the filtered samples are then squared.
std::vector<double> kWeightedSquares (const std::vector<float>& channel, double sampleRate)
{
    std::vector<double> out (channel.size());
    const auto sections = KWeighting::design (sampleRate);
    std::vector<double> x (channel.begin(), channel.end());
    for (const auto& s : sections)
    {
        double s1 = 0.0, s2 = 0.0;
        for (auto& v : x)
        {
            // Transposed direct form II: s1 and s2 carry the delayed terms with a1 and a2
            // subtracted, so each section's leading denominator coefficient is taken as 1.
            const auto y = s.b0 * v + s1;
            s1 = s.b1 * v - s.a1 * y + s2;
            s2 = s.b2 * v - s.a2 * y;
            v = y;
        }
    }
    for (size_t i = 0; i < x.size(); ++i)
        out[i] = x[i] * x[i];
    return out;
}

double mean (const std::vector<double>& v, size_t from, size_t count)
{
    // Needs a nonzero count and from + count within v; every caller loops only while that holds.
    return std::accumulate (v.begin() + (long) from, v.begin() + (long) (from + count), 0.0) / (double) count;
}
} // namespace

Loudness::Loudness (const Stereo& signal) : sampleRate (signal.sampleRate)
{
    auto squares = kWeightedSquares (signal.left, sampleRate);
    // For stereo, the right channel's squares are added index by index over the left channel's
    // length.
    if (! signal.isMono())
    {
        const auto right = kWeightedSquares (signal.right, sampleRate);
        for (size_t i = 0; i < squares.size(); ++i)
            squares[i] += right[i];
    }

    // At 48 kHz a step is 4800 samples, and a trailing part shorter than one step is dropped.
    const auto step = (size_t) std::lround (sampleRate * seriesStepSeconds);
    for (size_t start = 0; start + step <= squares.size(); start += step)
        steps.push_back (mean (squares, start, step));
}

double Loudness::integrated (double fromSeconds) const
{
    // fromSeconds is rounded to a whole step, so 1.04 s starts at step 10.
    const auto first = (size_t) std::lround (fromSeconds / seriesStepSeconds);
    std::vector<double> blocks;
    // Overlapping 400 ms blocks of four steps each, one starting at every step. Fewer than four
    // steps give no blocks, and the result is -inf.
    for (size_t start = first; start + 4 <= steps.size(); ++start)
        blocks.push_back (mean (steps, start, 4));

    // Averages the mean squares, not the LUFS values, of the blocks above the threshold, and
    // returns 0 when none pass.
    const auto gatedMean = [&blocks] (double threshold)
    {
        double sum = 0.0;
        int n = 0;
        for (const auto b : blocks)
            if (lufs (b) > threshold)
            {
                sum += b;
                ++n;
            }
        return n > 0 ? sum / n : 0.0;
    };

    // The relative gate lies 10 LU below the loudness of the blocks that pass -70 LUFS, so -23
    // gives -33; max keeps it from going below -70.
    const auto absolute = gatedMean (-70.0);
    if (absolute <= 0.0)
        return minusInfinity;
    // A block must pass both gates.
    return lufs (gatedMean (std::max (-70.0, lufs (absolute) - 10.0)));
}

std::vector<double> Loudness::shortTermSeries() const
{
    std::vector<double> series;
    // Windows of 30 steps, one starting at every step, so the first ends at 3 s. A signal shorter
    // than 3 s gives an empty series.
    for (size_t start = 0; start + 30 <= steps.size(); ++start)
        series.push_back (lufs (mean (steps, start, 30)));
    return series;
}

double ungatedLoudness (const Stereo& signal)
{
    auto squares = kWeightedSquares (signal.left, signal.sampleRate);
    double sum = std::accumulate (squares.begin(), squares.end(), 0.0);
    if (! signal.isMono())
    {
        squares = kWeightedSquares (signal.right, signal.sampleRate);
        sum += std::accumulate (squares.begin(), squares.end(), 0.0);
    }
    // Both channels' sums are divided by the left channel's length. When the channels are the same
    // length, this is the sum of their mean squares.
    return lufs (sum / (double) signal.size());
}
} // namespace tolvar::measure
