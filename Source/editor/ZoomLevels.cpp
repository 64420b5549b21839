/*
 * Zoom arithmetic over the ascending levels table: snapping a percentage down to a level, finding
 * the largest level that fits an area, and stepping between levels under a ceiling.
 */
#include "editor/ZoomLevels.h"

namespace tolvar::zoom
{
juce::Rectangle<int> scaledSize (juce::Rectangle<int> layout, int percent)
{
    // Example: 896 x 528 at 125 gives 1120 x 660.
    return { juce::roundToInt (layout.getWidth() * factor (percent)), juce::roundToInt (layout.getHeight() * factor (percent)) };
}

int levelAtOrBelow (int percent)
{
    int found = smallest;
    for (auto level : levels)
        if (level <= percent)
            found = level;
    return found;
}

int largestFitting (juce::Rectangle<int> layout, float hostScale, juce::Rectangle<int> area)
{
    // A non-positive or non-finite host scale is treated as 1.
    const auto scale = hostScale > 0.0f && std::isfinite (hostScale) ? hostScale : 1.0f;
    int found = smallest;
    for (auto level : levels)
    {
        const auto size = layout.toFloat() * (factor (level) * scale);
        // Half a pixel of slack lets a size that only misses through float rounding still fit.
        if (size.getWidth() <= (float) area.getWidth() + 0.5f && size.getHeight() <= (float) area.getHeight() + 0.5f)
            found = level;
    }
    return found;
}

int step (int current, int direction, int ceiling)
{
    const auto top = levelAtOrBelow (juce::jmax (smallest, ceiling));
    // Both ends are snapped to levels first. Example: current 160 and ceiling 180 give top 175 and
    // here 150; up returns 175 and down returns 125. At either end the level stays.
    const auto here = juce::jmin (levelAtOrBelow (current), top);
    if (direction > 0)
    {
        for (auto level : levels)
            if (level > here && level <= top)
                return level;
        return here;
    }
    if (direction < 0)
    {
        int below = here;
        for (auto level : levels)
            if (level < here)
                below = level;
        return below;
    }
    return here;
}
} // namespace tolvar::zoom
