/*
 * Implements Progress. On a terminal, begin, update and end redraw one bar line in place using a
 * carriage return, and end appends the outcome. Elsewhere, only begin and end print, one line
 * each, so calls are expected as begin, any updates, then end.
 */
#include "Progress.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <unistd.h>

namespace tolvar::render
{
namespace
{
constexpr int barWidth = 30;
}

Progress::Progress (bool isTerminal) : terminal (isTerminal) {}

bool Progress::onTerminal() { return isatty (STDERR_FILENO) != 0; }

void Progress::begin (const std::string& text)
{
    label = text;
    percent = 0;
    if (terminal)
        drawBar();
    else
        std::cerr << juce::String (label).trimEnd() << ": rendering\n";
}

void Progress::update (double fraction)
{
    // The value is floored and clamped, so 0.999 shows as 99, and the bar is redrawn only when the
    // whole percent changes.
    const auto newPercent = std::clamp ((int) std::floor (fraction * 100.0), 0, 100);
    if (newPercent == percent)
        return;
    percent = newPercent;
    if (terminal)
        drawBar();
}

void Progress::end (const std::string& outcome)
{
    if (terminal)
    {
        drawBar();
        std::cerr << "  " << outcome << "\n";
    }
    else
    {
        std::cerr << juce::String (label).trimEnd() << ": " << outcome << "\n";
    }
}

void Progress::drawBar()
{
    // For example, 50% fills 15 of the 30 cells; the number is padded to three characters so the
    // line keeps its width.
    const auto filled = percent * barWidth / 100;
    std::cerr << "\r" << label << "  [" << std::string ((size_t) filled, '#') << std::string ((size_t) (barWidth - filled), '-')
              << "] " << (percent < 10 ? "  " : percent < 100 ? " " : "") << percent << "%" << std::flush;
}
} // namespace tolvar::render
