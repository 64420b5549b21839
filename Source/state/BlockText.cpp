/*
 * Decodes JUCE's count-dot-groups text but checks the count against what the payload can hold
 * before allocating anything. It counts the decodable characters after the first ".", allows the
 * count to be at most groups*6/8 bytes, then fills a zeroed block six bits at a time. Encoding is
 * left to MemoryBlock itself.
 */
#include "state/BlockText.h"

namespace tolvar
{
namespace
{
// JUCE's decoding table, indexed by character - 43. Characters outside it are skipped.
constexpr signed char decodingTable[] = {
    63, 0, 0, 0, 0, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 0, 0, 0, 0, 0, 0, 0,
    1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26,
    0, 0, 0, 0, 0, 0, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52
};

constexpr int tableSize = (int) sizeof (decodingTable);

std::optional<int> sixBitGroup (juce::juce_wchar c) noexcept
{
    // Widening to 64 bits before subtracting keeps characters below 43 negative instead of letting
    // them wrap into range.
    const auto index = (juce::int64) c - 43;
    if (index < 0 || index >= tableSize)
        return std::nullopt;
    return decodingTable[index];
}

// The count as JUCE reads it (leading whitespace, optional sign, digits up to anything else),
// without overflowing: nothing when negative or beyond the limit.
std::optional<size_t> readCount (juce::String::CharPointerType p, juce::String::CharPointerType end, size_t limit)
{
    while (p != end && juce::CharacterFunctions::isWhitespace (*p))
        ++p;

    bool negative = false;
    if (p != end && (*p == '-' || *p == '+'))
        negative = (p.getAndAdvance() == '-');

    size_t count = 0;
    for (; p != end && juce::CharacterFunctions::isDigit (*p); ++p)
    {
        // The check after each digit keeps count no larger than limit before the next multiply, so
        // it cannot wrap.
        count = count * 10 + (size_t) (*p - '0');
        if (count > limit)
            return std::nullopt;
    }

    // "-0" is accepted as zero bytes; any other negative count is rejected.
    if (negative && count != 0)
        return std::nullopt;
    return count;
}
} // namespace

juce::String blockToText (const juce::MemoryBlock& block)
{
    return block.toBase64Encoding();
}

std::optional<juce::MemoryBlock> blockFromText (const juce::String& text)
{
    const auto start = text.getCharPointer();
    const auto dot = juce::CharacterFunctions::find (start, (juce::juce_wchar) '.');
    if (dot.isEmpty())
        return std::nullopt;

    size_t groups = 0;
    for (auto p = dot + 1; ! p.isEmpty();)
        if (sixBitGroup (p.getAndAdvance()))
            ++groups;

    // For example, "3.abcd" has four groups, which is 24 bits, so at most 3 bytes; "4.abcd"
    // returns nothing.
    const auto count = readCount (start, dot, groups * 6 / 8);
    if (! count)
        return std::nullopt;

    // Zero-filled, so any bits that the groups do not reach stay 0.
    juce::MemoryBlock block (*count, true);
    size_t bit = 0;

    // Groups beyond count*8 bits are ignored, and characters outside the table are skipped here
    // just as in the counting pass.
    for (auto p = dot + 1; ! p.isEmpty() && bit < *count * 8;)
    {
        if (const auto group = sixBitGroup (p.getAndAdvance()))
        {
            block.setBitRange (bit, 6, *group);
            bit += 6;
        }
    }

    return block;
}
} // namespace tolvar
