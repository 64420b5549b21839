#include "state/SafeXml.h"

namespace tolvar::safexml
{
namespace
{
bool opensElement (juce::juce_wchar c) noexcept
{
    return juce::CharacterFunctions::isLetter (c) || c == '_' || c == ':';
}

// JUCE's reader of character references steps past the end of the text when a reference such as
// "&#X" ends it. Well-formed XML never has a bare '&': every one starts "&name;", "&#digits;" or
// "&#xhex;", and anything else is refused before JUCE sees it.
bool referencesAreWellFormed (const juce::String& text)
{
    using CF = juce::CharacterFunctions;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        if (p.getAndAdvance() != '&')
            continue;

        int length = 0;
        if (*p == '#')
        {
            ++p;
            const bool hex = (*p == 'x' || *p == 'X');
            if (hex)
                ++p;
            while (hex ? CF::getHexDigitValue (*p) >= 0 : CF::isDigit (*p))
                ++p, ++length;
            if (length == 0 || length > (hex ? 8 : 12))
                return false;
        }
        else
        {
            while (CF::isLetterOrDigit (*p) || *p == '_' || *p == '-' || *p == '.' || *p == ':')
                ++p, ++length;
            if (length == 0)
                return false;
        }

        if (*p != ';')
            return false;
    }

    return true;
}

// A document type can declare entities that expand without bound; this system never writes one.
// One pass over the text: only "<!" is looked at further (comments and CDATA stay allowed).
bool declaresDocumentType (const juce::String& text)
{
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        if (p.getAndAdvance() != '<' || *p != '!')
            continue;

        const auto keyword = p + 1;
        if (keyword.compareIgnoreCaseUpTo (juce::CharPointer_ASCII ("DOCTYPE"), 7) == 0
            || keyword.compareIgnoreCaseUpTo (juce::CharPointer_ASCII ("ENTITY"), 6) == 0)
            return true;
    }

    return false;
}

bool nestsWithinLimit (const juce::String& text)
{
    int depth = 0;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        const auto next = *p;

        if (c == '<' && opensElement (next) && ++depth > maxNestingDepth)
            return false;

        if ((c == '<' && next == '/') || (c == '/' && next == '>'))
            depth = juce::jmax (0, depth - 1);
    }

    return true;
}
} // namespace

bool isSafeToParse (const juce::String& text)
{
    // JUCE's UTF-8 walker steps over "continuation" bytes without looking for the end, so text
    // with a broken multi-byte sequence at its end would be read past its buffer.
    const auto* bytes = text.toRawUTF8();
    if (! juce::CharPointer_UTF8::isValidString (bytes, (int) juce::jmin (std::strlen (bytes), (size_t) std::numeric_limits<int>::max())))
        return false;

    if (declaresDocumentType (text))
        return false;

    // JUCE's parser can loop forever on a processing instruction ("<?...?>") inside an element.
    // Only the XML declaration at the very start is one this system writes.
    const auto body = text.trimStart();
    const auto firstInstruction = body.indexOf ("<?");
    if ((firstInstruction > 0) || (firstInstruction == 0 && body.indexOf (2, "<?") >= 0))
        return false;
    return referencesAreWellFormed (text) && nestsWithinLimit (text);
}

std::unique_ptr<juce::XmlElement> parse (const juce::String& text)
{
    if (! isSafeToParse (text))
        return {};
    return juce::parseXML (text);
}

std::unique_ptr<juce::XmlElement> parseBinary (const void* data, size_t sizeInBytes)
{
    // Same wrapper as AudioProcessor::copyXmlToBinary: magic, text length, UTF-8 text.
    constexpr juce::uint32 magicXmlNumber = 0x21324356;

    if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != magicXmlNumber)
        return {};

    const auto storedLength = (size_t) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
    const auto length = juce::jmin (sizeInBytes - 8, storedLength);

    if (length == 0)
        return {};

    return parse (juce::String::fromUTF8 (static_cast<const char*> (data) + 8, (int) juce::jmin (length, (size_t) std::numeric_limits<int>::max())));
}
} // namespace tolvar::safexml
