#include "dsp/LoudnessMeter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace tolvar
{
void LoudnessMeter::restart (double sampleRate) noexcept
{
    filter.setSampleRate (sampleRate);
    fused = simd::fusedArithmeticAvailable();
    length = std::max (1, (int) std::lround (sampleRate * segmentSeconds));
    filled = 0;
    sum = simd::zero();
    history.fill ({});
    newest = -1;
    stored = 0;
    current = {};
}

TOLVAR_ALWAYS_INLINE simd::F4 LoudnessMeter::addSquares (const float* const* a, const float* const* b, bool stereo,
                                                         int numSamples, simd::F4 squares) noexcept
{
    using namespace simd;
    // A local copy keeps the filter's states in registers: the member could share memory with the
    // samples as far as the compiler knows, and would be stored and loaded again for every frame.
    auto weighting = filter;
    for (int i = 0; i < numSamples; ++i)
    {
        const auto y = weighting.process (stereo ? make4 (a[0][i], a[1][i], b[0][i], b[1][i]) : make4 (a[0][i], 0.0f, b[0][i], 0.0f));
        squares = squares + y * y;
    }
    filter = weighting;
    return squares;
}

simd::F4 LoudnessMeter::addSquaresFused (const float* const* a, const float* const* b, bool stereo, int numSamples,
                                         simd::F4 squares) noexcept
{
    return addSquares (a, b, stereo, numSamples, squares);
}

bool LoudnessMeter::process (const float* const* a, const float* const* b, int numChannels, int numSamples) noexcept
{
    numSamples = std::min (numSamples, samplesLeftInSegment());
    const bool stereo = numChannels > 1;
    sum = fused ? addSquaresFused (a, b, stereo, numSamples, sum) : addSquares (a, b, stereo, numSamples, sum);

    filled += numSamples;
    if (filled < length)
        return false;

    completeSegment();
    return true;
}

void LoudnessMeter::completeSegment() noexcept
{
    // Lanes 0 and 1 hold signal a's channels, lanes 2 and 3 signal b's.
    float lanes[4];
    std::memcpy (lanes, &sum, sizeof (lanes));
    LoudnessReading::Pair segment { ((double) lanes[0] + lanes[1]) / length, ((double) lanes[2] + lanes[3]) / length };
    sum = simd::zero();
    filled = 0;

    // A sample too large to square in single precision (or not finite) leaves the filter's states
    // unusable: start them afresh and count the segment as silence.
    current.valid = std::isfinite (segment.a) && std::isfinite (segment.b);
    if (! current.valid)
    {
        filter.reset();
        segment = {};
    }

    newest = (newest + 1) % windowSegments;
    history[(size_t) newest] = segment;
    stored = std::min (stored + 1, windowSegments);

    current.segment = segment;
    current.momentary = averageOfLast (momentarySegments);
    current.window = averageOfLast (windowSegments);
}

// Summed afresh at every segment (at most 120 additions every 25 ms), so no rounding piles up.
LoudnessReading::Pair LoudnessMeter::averageOfLast (int segments) const noexcept
{
    const auto n = std::min (segments, stored);
    LoudnessReading::Pair total;
    for (int k = 0; k < n; ++k)
    {
        const auto& s = history[(size_t) ((newest - k + windowSegments) % windowSegments)];
        total.a += s.a;
        total.b += s.b;
    }
    return n > 0 ? LoudnessReading::Pair { total.a / n, total.b / n } : total;
}

double LoudnessMeter::lufs (double meanSquare) noexcept
{
    return meanSquare > 0.0 ? -0.691 + 10.0 * std::log10 (meanSquare) : -std::numeric_limits<double>::infinity();
}

double LoudnessMeter::meanSquareOf (double loudness) noexcept
{
    return std::pow (10.0, (loudness + 0.691) / 10.0);
}
} // namespace tolvar
