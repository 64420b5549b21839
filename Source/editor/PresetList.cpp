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
    for (const auto* wanted : { "Factory/Default", "Default" })
        for (const auto& entry : list)
            if (entry.key.equalsIgnoreCase (wanted))
                return entry.key;

    return list.empty() ? juce::String ("Default") : list.front().key;
}

int indexOfKey (const PresetList& list, const juce::String& key)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].key.equalsIgnoreCase (key))
            return (int) i;

    return 0;
}

const PresetEntry& steppedEntry (const PresetList& list, const juce::String& fromKey, int direction)
{
    jassert (! list.empty());
    const auto size = (int) list.size();
    const auto from = fromKey.trim().isEmpty() ? 0 : indexOfKey (list, fromKey.trim());
    return list[(size_t) (((from + direction) % size + size) % size)];
}
} // namespace tolvar
