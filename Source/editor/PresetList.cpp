/*
 * Turns preset keys into a list sorted in natural, case-insensitive order, with the key filling
 * both of each entry's first two fields plus a factory flag, and picks the key to treat as the
 * default.
 */
#include "editor/PresetList.h"

#include "state/PresetKeys.h"

#include <algorithm>

namespace tolvar
{
bool naturalLess (const juce::String& a, const juce::String& b)
{
    return a.compareNatural (b, false) < 0;
}

PresetList makePresetList (const juce::StringArray& keys)
{
    PresetList list;
    list.reserve ((size_t) keys.size());

    for (const auto& key : keys)
        list.push_back ({ key, key, isFactoryKey (key) });

    std::stable_sort (list.begin(), list.end(),
                      [] (const PresetEntry& a, const PresetEntry& b) { return naturalLess (a.key, b.key); });
    return list;
}

juce::String defaultKeyOf (const PresetList& list)
{
    // "Factory/Default" is preferred over a plain "Default", both matched case-insensitively;
    // failing both, the first entry in sorted order is used, or the literal "Default" for an empty
    // list.
    for (const auto* wanted : { "Factory/Default", "Default" })
        for (const auto& entry : list)
            if (entry.key.equalsIgnoreCase (wanted))
                return entry.key;

    return list.empty() ? juce::String ("Default") : list.front().key;
}
} // namespace tolvar
