#pragma once

#include <algorithm>

namespace tolvar
{
// Where the wet path is between its two routes: 0 is the standard route, 1 the HQ route. A new
// target starts a straight ramp of `length` samples from where it is; reversed halfway, it ramps
// back from there. Equal gains: a sample is (1 - g) * standard + g * HQ.
class RouteFade
{
public:
    void setLength (int samples) noexcept { step = 1.0f / (float) std::max (1, samples); }

    // Jumps to an end without a ramp.
    void jumpTo (bool hq) noexcept
    {
        position = hq ? 1.0f : 0.0f;
        direction = 0;
        targetHq = hq;
    }

    // Returns true when this starts a ramp from a settled end: the route coming in was not running.
    bool setTarget (bool hq) noexcept
    {
        if (hq == targetHq)
            return false;
        const bool fromRest = direction == 0;
        targetHq = hq;
        direction = hq ? 1 : -1;
        return fromRest;
    }

    bool targetIsHq() const noexcept { return targetHq; }
    bool isRamping() const noexcept { return direction != 0; }

    // Whether a route is heard in the coming block.
    bool standardHeard() const noexcept { return position < 1.0f || direction < 0; }
    bool hqHeard() const noexcept { return position > 0.0f || direction > 0; }

    // The HQ route's gain at sample i of the coming block.
    float gainAt (int i) const noexcept { return std::clamp (position + (float) direction * step * (float) (i + 1), 0.0f, 1.0f); }

    void advance (int numSamples) noexcept
    {
        position = gainAt (numSamples - 1);
        if ((direction > 0 && position >= 1.0f) || (direction < 0 && position <= 0.0f))
            direction = 0;
    }

    float hqGain() const noexcept { return position; }

private:
    float position = 0.0f, step = 1.0f;
    int direction = 0;
    bool targetHq = false;
};
} // namespace tolvar
