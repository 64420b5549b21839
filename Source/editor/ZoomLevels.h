#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// The sizes the editor is offered at: whole steps of a quarter of its layout, from the layout's
// own size to twice that.
namespace tolvar::zoom
{
inline constexpr std::array<int, 5> levels { 100, 125, 150, 175, 200 };
inline constexpr int smallest = levels.front();
inline constexpr int largest = levels.back();

inline float factor (int percent) noexcept { return (float) percent / 100.0f; }

// The layout's size at a level, in whole pixels (every level gives whole numbers).
juce::Rectangle<int> scaledSize (juce::Rectangle<int> layout, int percent);

// The nearest level at or below the given percentage; the smallest level for anything below it.
int levelAtOrBelow (int percent);

// The largest level whose window, also scaled by the host's own factor, fits the area; at least
// the smallest level, which is always offered.
int largestFitting (juce::Rectangle<int> layout, float hostScale, juce::Rectangle<int> area);

// One level up (direction > 0) or down from the current one, never beyond smallest..ceiling.
int step (int current, int direction, int ceiling);
} // namespace tolvar::zoom
