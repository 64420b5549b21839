#pragma once

#include <string>

// Lining up text in a terminal: how many columns a UTF-8 text takes there.
namespace tolvar::render
{
// Most characters take one column, East Asian wide and full-width characters two, combining
// marks and zero-width characters none. A byte that is not valid UTF-8 counts as one.
size_t displayWidth (const std::string& utf8);

// The text followed by spaces up to the width.
std::string padToWidth (const std::string& utf8, size_t width);

// The text, or as much of it as fits into width - 1 columns followed by "…".
std::string fitToWidth (const std::string& utf8, size_t width);
} // namespace tolvar::render
