#pragma once

#include <juce_core/juce_core.h>

// Parsing XML that may come from anywhere: another machine, an older version, a damaged disk.
// JUCE's parser recurses once per nesting level and expands document-type entities, so a few
// kilobytes of hostile text could exhaust the stack or the memory. Nothing this system stores
// nests deeper than a handful of levels or declares a document type, so such text is refused
// before it reaches the parser.
namespace tolvar::safexml
{
inline constexpr int maxNestingDepth = 32;

// True when the text is valid UTF-8, declares no document type or entity, holds no processing
// instruction after the leading XML declaration, and its tags nest no deeper than the limit.
// Nesting is counted conservatively: any "<name" opens, "</" and "/>" close.
bool isSafeToParse (const juce::String& text);

// The document's root element, or nullptr when the text is unsafe or does not parse.
std::unique_ptr<juce::XmlElement> parse (const juce::String& text);

// The element stored by AudioProcessor::copyXmlToBinary, read as getXmlFromBinary does, with the
// same safety check; nullptr when nothing usable is there.
std::unique_ptr<juce::XmlElement> parseBinary (const void* data, size_t sizeInBytes);
} // namespace tolvar::safexml
