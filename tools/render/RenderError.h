#pragma once

#include "ExitCodes.h"

#include <string>

namespace tolvar::render
{
// A problem that ends the run (or, in a batch, one file): the message names it, the exit code
// says what kind it was.
struct RenderError
{
    std::string message;
    int exitCode = exitCode::failed;
};
} // namespace tolvar::render
