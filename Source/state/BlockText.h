#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// Byte blocks as text in JUCE's own MemoryBlock::toBase64Encoding form: the decimal byte count,
// ".", then 6-bit groups drawn from ".ABC...xyz0123456789+". This is not RFC 4648 Base64.
namespace tolvar
{
juce::String blockToText (const juce::MemoryBlock& block);

// Decodes into a fresh block. Nothing when the text has no ".", its count is not a number of
// bytes that the text after the "." can carry, or the count is negative. JUCE's own decoder trusts
// the count ("2000000000." allocates 2 GB) and keeps the old block's tail.
std::optional<juce::MemoryBlock> blockFromText (const juce::String& text);
} // namespace tolvar
