#include "dsp/LoudnessMeter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tolvar
{
void LoudnessMeter::restart (double sampleRate) noexcept
{
    filter.setSampleRate (sampleRate);
    length = std::max (1, (int) std::lround (sampleRate * segmentSeconds));
    filled = 0;
    sumA = sumB = simd::zeroD();
    history.fill ({});
    newest = -1;
    stored = 0;
    current = {};
}

bool LoudnessMeter::process (const float* const* a, const float* const* b, int numChannels, int numSamples) noexcept
{
    using namespace simd;
    numSamples = std::min (numSamples, samplesLeftInSegment());
    const bool stereo = numChannels > 1;

    auto accumulatedA = sumA, accumulatedB = sumB;
    for (int i = 0; i < numSamples; ++i)
    {
        auto x = toDouble (make (a[0][i], stereo ? a[1][i] : 0.0f));
        auto y = toDouble (make (b[0][i], stereo ? b[1][i] : 0.0f));
        filter.process (x, y);
        accumulatedA = accumulatedA + x * x;
        accumulatedB = accumulatedB + y * y;
    }
    sumA = accumulatedA;
    sumB = accumulatedB;

    filled += numSamples;
    if (filled < length)
        return false;

    completeSegment();
    return true;
}

void LoudnessMeter::completeSegment() noexcept
{
    LoudnessReading::Pair segment { simd::sumLanes (sumA) / length, simd::sumLanes (sumB) / length };
    sumA = sumB = simd::zeroD();
    filled = 0;

    // A sample beyond what squares into a double leaves the filter's states unusable: start them
    // afresh and count the segment as silence.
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
    LoudnessReading::Pair sum;
    for (int k = 0; k < n; ++k)
    {
        const auto& s = history[(size_t) ((newest - k + windowSegments) % windowSegments)];
        sum.a += s.a;
        sum.b += s.b;
    }
    return n > 0 ? LoudnessReading::Pair { sum.a / n, sum.b / n } : sum;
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
