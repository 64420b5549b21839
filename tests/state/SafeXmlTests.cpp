// Text that JUCE 7's XML reader would hang on, read past its buffer with, or recurse through
// without bound is refused before parsing; well-formed text passes.
#include "state/SafeXml.h"

#include <gtest/gtest.h>

namespace tolvar
{
namespace
{
// safe is the result isSafeToParse must give for text.
struct SafeXmlCase
{
    const char* name;
    juce::String text;
    bool safe;
};

// Builds depth opening tags then depth closing ones, e.g. nested (2) gives "<a><a></a></a>".
juce::String nested (int depth)
{
    juce::String open, close;
    for (int i = 0; i < depth; ++i)
    {
        open << "<a>";
        close << "</a>";
    }
    return open + close;
}

TEST (SafeXml, RefusesWhatTheReaderCannotHandle)
{
    // Comment and CDATA content that looks like a declaration must still pass, and nesting is
    // checked exactly at maxNestingDepth and one beyond it.
    const SafeXmlCase cases[] {
        { "a preset", "<?xml version=\"1.0\"?>\n<TolvarParams><PARAM id=\"tol\" value=\"1.0\"/></TolvarParams>", true },
        { "named and numeric references", "<a b=\"&amp;&lt;&#65;&#x41;\">&quot;x&apos;</a>", true },
        { "hex reference ending the text", "<Toravams><z&#X", false },
        { "reference without semicolon", "<a>&#x41</a>", false },
        { "bare ampersand", "<a>fish & chips</a>", false },
        { "empty reference", "<a>&;</a>", false },
        { "overlong hex reference", "<a>&#x123456789;</a>", false },
        { "overlong decimal reference", "<a>&#1234567890123;</a>", false },
        { "processing instruction inside an element", "<a><?x?></a>", false },
        { "document type with entities", "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>", false },
        { "document type in lower case", "<!doctype a><a/>", false },
        { "entity declaration alone", "<a/><!Entity e \"x\">", false },
        { "comment and character data", "<a><!-- DOCTYPE --><![CDATA[<!ENTIT]]></a>", true },
        { "nesting at the limit", nested (safexml::maxNestingDepth), true },
        { "nesting beyond the limit", nested (safexml::maxNestingDepth + 1), false },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (safexml::isSafeToParse (c.text), c.safe) << c.name;
        // Refused text must also make parse return nullptr; for safe text the parse result is not
        // checked here.
        if (! c.safe)
        {
            EXPECT_EQ (safexml::parse (c.text), nullptr) << c.name;
        }
    }
}
} // namespace
} // namespace tolvar
