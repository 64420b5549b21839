#pragma once

#include <string>

namespace tolvar::render
{
// A problem that ends the run: the message names it, the exit code says what kind it was
// (1 for files and processing, 2 for what the command line asked, 3 for a failed preset save).
struct RenderError
{
    std::string message;
    int exitCode = 1;
};
} // namespace tolvar::render
