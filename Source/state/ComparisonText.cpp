/*
 * Formats a tracked parameter's value at the precision shown for it: some ids as percentages with
 * two decimals, some as whole percentages, some as integers, and the rest with two decimals. Equal
 * texts therefore mean no visible change.
 */
#include "state/ComparisonText.h"

#include "core/ParameterIds.h"

#include <cmath>

namespace tolvar
{
namespace
{
bool isOneOf (const juce::String& paramId, std::initializer_list<const char*> list)
{
    for (auto* id : list)
        if (paramId == id)
            return true;
    return false;
}

juce::String twoDecimals (double x)
{
    const auto text = juce::String (x, 2);
    // A tiny negative would print "-0.00" and compare unequal to "0.00", though both display the
    // same.
    return text == "-0.00" ? juce::String ("0.00") : text;
}

// Nearest integer, exact halves to the even neighbour (the default rounding mode).
juce::String nearestInteger (double x)
{
    // For example, 0.125 scaled by 100 is exactly 12.5 and gives "12".
    return juce::String ((juce::int64) std::nearbyint (x));
}
} // namespace

juce::String comparisonText (const juce::String& paramId, double x)
{
    using namespace ids;

    if (isOneOf (paramId, { bassAmplitude, bassDrive, mainDriveSaturation }))
        return twoDecimals (x * 100.0);

    if (isOneOf (paramId, { bassDriveAmount, tol, mainDriveAmount, headroom, globalMix }))
        return nearestInteger (x * 100.0);

    if (isOneOf (paramId, { bassFrequency, mainDriveFrequency, clipMode, trafoOn }))
        return nearestInteger (x);

    return twoDecimals (x);
}
} // namespace tolvar
