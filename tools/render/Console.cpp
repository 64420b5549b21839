/*
 * Keeps the files in progress in one list under a mutex and writes them to the stream. On a
 * terminal every change erases the block of progress lines with ANSI cursor codes and redraws it,
 * and printAbove slips finished lines and warnings in above it; elsewhere only start and finish
 * lines are written. Public methods take the lock; the private drawing helpers expect it held.
 */
#include "Console.h"

#include "DisplayWidth.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <sys/ioctl.h>
#include <unistd.h>

namespace tolvar::render
{
namespace
{
constexpr size_t barWidth = 30;
constexpr size_t barExtra = barWidth + 9; // "  [" + bar + "] 100%"

// Labels are padded for alignment; plain lines do not need that.
std::string withoutTrailingSpaces (std::string text)
{
    // An all-space label becomes empty: find_last_not_of gives npos, and npos + 1 wraps to zero.
    text.erase (text.find_last_not_of (' ') + 1);
    return text;
}

int terminalColumns()
{
    winsize size {};
    if (ioctl (STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    // 80 columns when standard error is not a terminal or reports no width.
    return 80;
}
} // namespace

Console::Console (std::ostream& stream, bool isTerminal, int width)
    : out (stream), terminal (isTerminal), columns ((size_t) std::max (width, (int) barExtra + 12))
{
}

Console& Console::standardError()
{
    static Console console (std::cerr, isatty (STDERR_FILENO) != 0, terminalColumns());
    return console;
}

std::string Console::bar (const Line& line) const
{
    // One column is left free, so that no terminal wraps the line.
    const auto label = fitToWidth (line.label, columns - barExtra - 1);
    // With 80 columns the label gets 40; at 50 percent, 15 of the 30 cells are filled, and the
    // percentage is right-aligned in three columns.
    const auto filled = (size_t) line.percent * barWidth / 100;
    const auto percent = std::to_string (line.percent);
    return label + "  [" + std::string (filled, '#') + std::string (barWidth - filled, '-') + "] "
           + std::string (3 - percent.size(), ' ') + percent + "%";
}

void Console::eraseRunning()
{
    // ESC[nF moves to the start of the line n lines up and ESC[J clears from there to the end of
    // the screen, removing the drawn block.
    if (drawnLines > 0)
        out << "\x1b[" << drawnLines << "F\x1b[J";
    drawnLines = 0;
}

void Console::drawRunning()
{
    for (const auto& line : running)
        out << bar (line) << "\n";
    drawnLines = running.size();
    out << std::flush;
}

void Console::printAbove (const std::string& text)
{
    if (terminal)
        eraseRunning();
    out << text << "\n";
    if (terminal)
        drawRunning();
    else
        out << std::flush;
}

int Console::startFile (const std::string& label)
{
    const std::lock_guard<std::mutex> hold (lock);
    const auto id = nextId++;
    running.push_back ({ id, label, 0 });
    if (terminal)
    {
        eraseRunning();
        drawRunning();
    }
    else
    {
        out << withoutTrailingSpaces (label) << ": rendering" << std::endl;
    }
    return id;
}

void Console::progress (int id, double fraction)
{
    const auto percent = std::clamp ((int) std::floor (fraction * 100.0), 0, 100);
    const std::lock_guard<std::mutex> hold (lock);
    const auto line = std::find_if (running.begin(), running.end(), [id] (const Line& l) { return l.id == id; });
    // A finished or unknown id, or an unchanged percentage, draws nothing; off a terminal progress
    // is stored but never shown.
    if (line == running.end() || line->percent == percent)
        return;
    line->percent = percent;
    if (terminal)
    {
        eraseRunning();
        drawRunning();
    }
}

std::function<void (double)> Console::progressOf (int id)
{
    // shown starts at -1, so the first call always goes through; the callback keeps this, so the
    // console must outlive it.
    return [this, id, shown = -1] (double fraction) mutable {
        if (const auto percent = (int) std::floor (fraction * 100.0); percent != shown)
        {
            shown = percent;
            progress (id, fraction);
        }
    };
}

void Console::finishFile (int id, const std::string& outcome)
{
    const std::lock_guard<std::mutex> hold (lock);
    const auto line = std::find_if (running.begin(), running.end(), [id] (const Line& l) { return l.id == id; });
    if (line == running.end())
        return;
    const auto text = terminal ? bar (*line) + "  " + outcome : withoutTrailingSpaces (line->label) + ": " + outcome;
    running.erase (line);
    printAbove (text);
}

void Console::warn (const std::string& message)
{
    ++warnings;
    const std::lock_guard<std::mutex> hold (lock);
    printAbove ("warning: " + message);
}
} // namespace tolvar::render
