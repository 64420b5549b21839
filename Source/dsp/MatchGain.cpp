/*
 * Turns each completed meter segment into the match gain in dB; restart sets the glide factor, the
 * return step and the gates, and must run first. Released, the gain steps back towards 0 dB;
 * engaged, a segment that passes the gates goes into a ring of counted segments, and the gain
 * glides towards the ratio of their summed mean squares.
 */
#include "dsp/MatchGain.h"

#include <algorithm>
#include <cmath>

namespace tolvar
{
void MatchGain::restart (double segmentSeconds) noexcept
{
    // With 25 ms segments, 1 - exp (-0.025 / 0.3) is about 0.08 of the remaining distance per
    // segment.
    glideFactor = 1.0 - std::exp (-segmentSeconds / glideSeconds);
    // 2 dB per second over 0.025 s gives 0.05 dB per segment.
    returnStepDb = returnDbPerSecond * segmentSeconds;
    silence = LoudnessMeter::meanSquareOf (silenceLufs);
    outputSilence = LoudnessMeter::meanSquareOf (outputSilenceLufs);
    gapRatio = std::pow (10.0, -gapLu / 10.0);
    gain = 0.0;
    holding = true;
    countedHistory.fill ({});
    newest = -1;
    stored = 0;
}

void MatchGain::addSegment (const LoudnessReading& reading) noexcept
{
    if (! engaged)
    {
        holding = true;
        returnToUnity();
        return;
    }

    holding = ! counts (reading);
    if (holding)
        return;

    count (reading.segment);
    followDifference();
}

bool MatchGain::counts (const LoudnessReading& reading) const noexcept
{
    const auto& m = reading.momentary;
    // Comparisons written so that NaN never counts.
    return reading.valid && m.a >= silence && m.a >= gapRatio * reading.window.a && m.b >= outputSilence;
}

void MatchGain::count (const LoudnessReading::Pair& segment) noexcept
{
    newest = (newest + 1) % windowSegments;
    countedHistory[(size_t) newest] = segment;
    stored = std::min (stored + 1, windowSegments);
}

void MatchGain::followDifference() noexcept
{
    if (stored < minimumSegments)
        return;

    LoudnessReading::Pair sum;
    for (const auto& s : countedHistory)
    {
        sum.a += s.a;
        sum.b += s.b;
    }
    // Slots not yet filled hold zeros and add nothing; a zero or non-finite sum leaves the gain
    // where it is.
    if (! (sum.a > 0.0 && sum.b > 0.0) || ! std::isfinite (sum.a) || ! std::isfinite (sum.b))
        return;

    const auto target = std::clamp (10.0 * std::log10 (sum.a / sum.b), (double) lowestDb, (double) highestDb);
    gain += (target - gain) * glideFactor;
}

void MatchGain::returnToUnity() noexcept
{
    // The larger of the glide and the fixed step; once within one step, the gain lands on exactly
    // 0.
    const auto step = std::max (std::abs (gain) * glideFactor, returnStepDb);
    gain = std::abs (gain) <= step ? 0.0 : gain - std::copysign (step, gain);
}
} // namespace tolvar
