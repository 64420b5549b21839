#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

namespace tolvar::render
{
// What the renderer says on standard error while it works: a progress line for every file being
// rendered and the warnings, which it counts. On a terminal the lines of the files in progress
// stay together at the bottom, one each, redrawn in place; a file's last state, a warning and
// anything else go above them and stay. Elsewhere (a pipe, a log) every line is plain text: one
// when a file starts and one when it ends. Safe to use from any thread.
class Console
{
public:
    // columns: the terminal's width, which the progress lines never reach.
    Console (std::ostream& out, bool terminal, int columns);

    // The process's console on standard error.
    static Console& standardError();

    // A file starts; returns the id of its line.
    int startFile (const std::string& label);
    void progress (int id, double fraction);
    // A callback for the file's progress that comes to the console only when the shown percentage
    // changes, however often it is called.
    std::function<void (double)> progressOf (int id);
    void finishFile (int id, const std::string& outcome);

    // "warning: " + the message, counted.
    void warn (const std::string& message);
    int warningCount() const noexcept { return warnings.load(); }

private:
    struct Line
    {
        int id;
        std::string label;
        int percent;
    };

    std::string bar (const Line& line) const;
    void eraseRunning();
    void drawRunning();
    void printAbove (const std::string& text);

    std::mutex lock;
    std::ostream& out;
    const bool terminal;
    const size_t columns;
    std::vector<Line> running;
    size_t drawnLines = 0;
    int nextId = 0;
    std::atomic<int> warnings { 0 };
};
} // namespace tolvar::render
