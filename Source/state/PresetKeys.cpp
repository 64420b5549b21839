/*
 * Holds pure string rules for preset keys and relative paths. Each function looks only at the text
 * and turns backslashes into "/" where it needs to; none touches the disk.
 */
#include "state/PresetKeys.h"

namespace tolvar
{
namespace
{
juce::String withForwardSlashes (const juce::String& text)
{
    return text.replaceCharacter ('\\', '/');
}
} // namespace

bool isFactoryKey (const juce::String& key)
{
    const auto k = withForwardSlashes (key.trim());
    // "Factory/Default" is a factory key, while "user/Mine" and "Default" are not.
    return k.containsChar ('/') && ! k.startsWithIgnoreCase ("User/");
}

std::optional<SplitKey> splitPresetKey (const juce::String& key)
{
    const int slash = key.indexOfChar ('/');
    // A slash at index 0, no slash (-1) or a slash as the last character gives nothing.
    // "Factory/Bass/Deep" splits into "Factory" and "Deep". "a/b/" fails because the name after
    // the last slash is empty.
    if (slash <= 0 || slash >= key.length() - 1)
        return std::nullopt;

    SplitKey parts { key.substring (0, slash), key.fromLastOccurrenceOf ("/", false, false) };
    if (parts.folder.isEmpty() || parts.name.isEmpty())
        return std::nullopt;
    return parts;
}

juce::String normaliseRelativePath (const juce::String& path)
{
    auto p = withForwardSlashes (path.trim());
    while (p.startsWithChar ('/'))
        p = p.substring (1);
    while (p.contains ("//"))
        p = p.replace ("//", "/");
    return p;
}

bool isShippablePath (const juce::String& p)
{
    return p.isNotEmpty() && p.containsChar ('/') && ! p.endsWithChar ('/')
           && ! p.contains ("..") && ! p.containsChar (':') && ! p.startsWithIgnoreCase ("User/");
}

bool isStaleCandidatePath (const juce::String& p)
{
    if (! p.startsWith ("Factory/") || ! p.endsWith (".orv"))
        return false;

    const auto name = p.fromFirstOccurrenceOf ("/", false, false);
    // The length test needs at least one character before ".orv", so "Factory/.orv" is refused.
    return name != "." && name != ".." && ! name.containsChar ('/') && name.length() > 4;
}

juce::String cleanPresetKey (const juce::String& key)
{
    auto k = key.trim();
    if (k.isEmpty())
        return {};

    // "Factory/Default.orv" becomes "Factory/Default"; the extension is cut at its last
    // occurrence.
    if (k.endsWithIgnoreCase (".orv") && k.contains (".orv"))
        k = k.upToLastOccurrenceOf (".orv", false, false);

    k = withForwardSlashes (k);
    while (k.startsWithChar ('/'))
        k = k.substring (1);

    if (k.isEmpty() || k.contains ("..") || k.containsChar (':'))
        return {};
    return k;
}
} // namespace tolvar
