/*
 * Cleans a typed preset name in stages. The extension is dropped, forbidden characters become
 * spaces and white-space runs shrink to one space. Trailing dots and spaces are removed, the
 * result is cut to the length limit, and device names are refused.
 */
#include "state/PresetNames.h"

namespace tolvar
{
namespace
{
bool isForbiddenChar (juce::juce_wchar c)
{
    // Covers control characters below 32 and the characters Windows refuses in file names.
    return c < 32 || juce::String ("\"*/:<>?\\|").containsChar (c);
}

juce::String replaceForbiddenChars (const juce::String& text)
{
    juce::String out;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        out += isForbiddenChar (*p) ? juce::juce_wchar (' ') : *p;
    return out;
}

juce::String collapseWhitespace (const juce::String& text)
{
    juce::String out;
    bool inRun = false;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const bool space = juce::CharacterFunctions::isWhitespace (*p);
        if (! space)
            out += *p;
        else if (! inRun)
            out += ' ';
        inRun = space;
    }
    return out.trim();
}

juce::String dropTrailingDotsAndSpaces (juce::String text)
{
    while (text.endsWithChar ('.') || text.endsWithChar (' '))
        text = text.dropLastCharacters (1);
    return text.trim();
}

bool isUnusable (const juce::String& name)
{
    return name.isEmpty() || name == "." || name == "..";
}

bool isReservedDeviceName (const juce::String& name)
{
    // Only the part before the first dot counts: "com3.txt" gives "COM3", which is reserved, while
    // "COM0" and "CONSOLE" are not.
    const auto base = name.toUpperCase().upToFirstOccurrenceOf (".", false, false);
    if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL")
        return true;
    return base.length() == 4 && (base.startsWith ("COM") || base.startsWith ("LPT"))
           && base[3] >= '1' && base[3] <= '9';
}
} // namespace

juce::String sanitisePresetName (const juce::String& typedName)
{
    auto name = typedName.trim();
    if (name.endsWithIgnoreCase (".orv"))
        name = name.dropLastCharacters (4).trim();
    if (name.isEmpty())
        return {};

    name = dropTrailingDotsAndSpaces (collapseWhitespace (replaceForbiddenChars (name)));
    if (isUnusable (name))
        return {};

    if (name.length() > maxPresetNameLength)
    {
        // Cutting at 64 characters can leave a trailing space or dot, so these are dropped again
        // and the result is rechecked.
        name = dropTrailingDotsAndSpaces (name.substring (0, maxPresetNameLength).trim());
        if (isUnusable (name))
            return {};
    }

    return isReservedDeviceName (name) ? juce::String() : name;
}
} // namespace tolvar
