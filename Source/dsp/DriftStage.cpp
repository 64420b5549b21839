#include "dsp/DriftStage.h"

#include <algorithm>
#include <cmath>

namespace tolvar
{
namespace
{
constexpr std::uint32_t phaseIncrements[2] { 691u, 839u };

// A sum of a few harmonics of the table period: periodic and smooth by construction, zero mean
// because every term has a whole number of cycles. The dominant harmonic sets the number of zero
// crossings (two per cycle); the smaller partials make the wander irregular without adding
// crossings, and the last one (twice the dominant harmonic, in phase with its crests) lifts the
// crests against the troughs, so that after scaling the peak to 1.0 the lowest value is about
// -0.88 (table 0) and -0.79 (table 1), by design.
constexpr double halfPi = 1.5707963267948966;
struct Partial
{
    int harmonic;
    double amplitude;
    double phase;
};

// The period starts a few entries before the local minimum whose value is closest to
// `troughValue`, so that the table wraps at a trough, where it is nearly flat (the step from the
// last entry to the first stays far below 0.01). Rotating keeps every other property.
DriftStage::Table makeTable (std::initializer_list<Partial> partials, double troughValue, int leadIn)
{
    std::array<double, DriftStage::tableSize> raw {};
    for (int i = 0; i < DriftStage::tableSize; ++i)
    {
        const auto t = 2.0 * M_PI * i / DriftStage::tableSize;
        for (const auto& p : partials)
            raw[(size_t) i] += p.amplitude * std::sin (p.harmonic * t + p.phase);
    }

    const auto n = DriftStage::tableSize;
    const auto peak = *std::max_element (raw.begin(), raw.end());
    int best = 0;
    double bestDistance = 1.0e9;
    for (int i = 0; i < n; ++i)
    {
        const auto v = raw[(size_t) i] / peak;
        const bool trough = v <= raw[(size_t) ((i + n - 1) % n)] / peak && v <= raw[(size_t) ((i + 1) % n)] / peak;
        if (trough && std::abs (v - troughValue) < bestDistance)
        {
            bestDistance = std::abs (v - troughValue);
            best = i;
        }
    }
    const auto start = (best - leadIn + n) % n;

    DriftStage::Table table {};
    for (int i = 0; i < n; ++i)
        table[(size_t) i] = (float) (raw[(size_t) ((start + i) % n)] / peak);

    // Scale in float so that the largest entry is exactly 1.0.
    const auto floatPeak = *std::max_element (table.begin(), table.end());
    for (auto& v : table)
        v /= floatPeak;
    return table;
}
} // namespace

const DriftStage::Table& DriftStage::table (int channel)
{
    static const Table tables[2] {
        makeTable ({ { 7, 1.0, 0.4 }, { 3, 0.22, 1.9 }, { 11, 0.12, 4.2 }, { 2, 0.1, 0.7 }, { 14, 0.12, 0.8 - halfPi } }, -0.747, 3),
        makeTable ({ { 14, 1.0, 2.1 }, { 5, 0.2, 0.3 }, { 9, 0.15, 5.1 }, { 23, 0.08, 1.3 }, { 28, 0.24, 4.2 - halfPi } }, -0.644, 2),
    };
    return tables[channel];
}

float DriftStage::shape (float x, float v) noexcept
{
    const auto bias = 0.0018f * v;
    const auto drive = 1.012f + 0.006f * v;
    const auto t0 = std::tanh (drive * bias);
    const auto t1 = std::tanh (drive * (x + bias));
    const auto slope = drive * (1.0f - t0 * t0);
    return x + 0.014f * ((t1 - t0) / std::max (slope, 0.05f) - x);
}

void DriftStage::process (float* const* channels, int numChannels, int numSamples) noexcept
{
    for (int ch = 0; ch < numChannels; ++ch)
    {
        const auto& t = *tables[ch];
        auto phase = phases[ch];
        auto* data = channels[ch];

        for (int i = 0; i < numSamples; ++i)
        {
            phase += phaseIncrements[ch];
            const auto index = phase >> 21;
            const auto fraction = (float) (phase & 0x1FFFFFu) * (1.0f / 2097152.0f);
            const auto v = t[index] + (t[(index + 1) % tableSize] - t[index]) * fraction;
            data[i] = shape (data[i], v);
        }

        phases[ch] = phase;
    }
}
} // namespace tolvar
