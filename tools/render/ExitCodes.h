#pragma once

// What tolvar-render's exit code says. --help and the README list the same table.
namespace tolvar::render::exitCode
{
inline constexpr int done = 0;
inline constexpr int failed = 1;         // a file could not be read, rendered or written (in a batch: at least one)
inline constexpr int usage = 2;          // the command line asks for something wrong or unknown
inline constexpr int presetNotSaved = 3; // --save-preset refused the name, found the preset there or could not write it
inline constexpr int warnings = 4;       // everything was done, with warnings
inline constexpr int interruptedBase = 128; // interrupted by a signal: 128 + its number (SIGINT 130, SIGTERM 143)
} // namespace tolvar::render::exitCode
