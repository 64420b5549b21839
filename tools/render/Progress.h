#pragma once

#include <string>

namespace tolvar::render
{
// Shows how far the rendering of each file has come, on standard error: on a terminal one bar
// per file, redrawn in place; otherwise plain lines, one when a file starts and one when it ends.
class Progress
{
public:
    explicit Progress (bool terminal);

    // Whether standard error is a terminal.
    static bool onTerminal();

    void begin (const std::string& label);
    void update (double fraction);
    void end (const std::string& outcome);

private:
    void drawBar();

    const bool terminal;
    std::string label;
    int percent = 0;
};
} // namespace tolvar::render
