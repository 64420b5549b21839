/*
 * Decodes UTF-8 one character at a time and sums a column count per code point, taken from two
 * range tables, one of zero-width and one of wide characters. Padding and truncation build on that
 * same count, so they treat invalid bytes as displayWidth does.
 */
#include "DisplayWidth.h"

#include <utility>

namespace tolvar::render
{
namespace
{
struct Decoded
{
    char32_t codePoint;
    size_t length; // bytes
};

// One character at position i; an invalid or cut-off sequence is one byte standing for itself.
Decoded decodeAt (const std::string& s, size_t i)
{
    const auto lead = static_cast<unsigned char> (s[i]);
    // Lead byte 0xxxxxxx means one byte, 110xxxxx two, 1110xxxx three, 11110xxx four; a stray
    // continuation byte or 0xF8 and above gets 0.
    const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > s.size())
        return { lead, 1 };

    // 0x7F >> length keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four. For C3 A9: 0x03, then (3 << 6) | 0x29 = 0xE9.
    char32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k)
    {
        const auto next = static_cast<unsigned char> (s[i + k]);
        if ((next & 0xC0) != 0x80)
            return { lead, 1 };
        value = (value << 6) | (next & 0x3F);
    }
    return { value, length };
}

bool inRanges (char32_t c, std::initializer_list<std::pair<char32_t, char32_t>> ranges)
{
    for (const auto& [first, last] : ranges)
        if (c >= first && c <= last)
            return true;
    return false;
}

size_t columnsOf (char32_t c)
{
    if (inRanges (c, { { 0x0300, 0x036F }, { 0x0483, 0x0489 }, { 0x0591, 0x05BD }, { 0x0610, 0x061A }, { 0x064B, 0x065F },
                       { 0x0E31, 0x0E31 }, { 0x0E34, 0x0E3A }, { 0x1AB0, 0x1AFF }, { 0x1DC0, 0x1DFF }, { 0x200B, 0x200F },
                       { 0x20D0, 0x20FF }, { 0xFE00, 0xFE0F }, { 0xFE20, 0xFE2F } }))
        return 0;
    if (inRanges (c, { { 0x1100, 0x115F }, { 0x2E80, 0x303E }, { 0x3041, 0x33FF }, { 0x3400, 0x4DBF }, { 0x4E00, 0x9FFF },
                       { 0xA000, 0xA4CF }, { 0xAC00, 0xD7A3 }, { 0xF900, 0xFAFF }, { 0xFE30, 0xFE4F }, { 0xFF00, 0xFF60 },
                       { 0xFFE0, 0xFFE6 }, { 0x1F300, 0x1F64F }, { 0x1F900, 0x1F9FF }, { 0x20000, 0x2FFFD }, { 0x30000, 0x3FFFD } }))
        return 2;
    return 1;
}
} // namespace

size_t displayWidth (const std::string& utf8)
{
    size_t width = 0;
    for (size_t i = 0; i < utf8.size();)
    {
        const auto d = decodeAt (utf8, i);
        width += columnsOf (d.codePoint);
        i += d.length;
    }
    return width;
}

std::string padToWidth (const std::string& utf8, size_t width)
{
    const auto used = displayWidth (utf8);
    // Text already at or past the width comes back unchanged, never cut.
    return used >= width ? utf8 : utf8 + std::string (width - used, ' ');
}

std::string fitToWidth (const std::string& utf8, size_t width)
{
    if (displayWidth (utf8) <= width)
        return utf8;

    std::string kept;
    size_t used = 0;
    for (size_t i = 0; i < utf8.size();)
    {
        const auto d = decodeAt (utf8, i);
        const auto columns = columnsOf (d.codePoint);
        // The + 1 keeps a column for the ellipsis: "abcdef" at width 4 keeps "abc". A wide
        // character that does not fit ends the loop, so the result can be a column short.
        if (used + columns + 1 > width)
            break;
        kept += utf8.substr (i, d.length);
        used += columns;
        i += d.length;
    }
    return kept + "\xe2\x80\xa6";
}
} // namespace tolvar::render
