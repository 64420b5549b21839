/*
 * Turns the flat preset list into the rows of the preset call-out, and derives from those rows the
 * order that preset stepping follows. buildPresetRows groups keys by folder, sorts items and
 * sections, drops root files shadowed by factory names, and appends the fixed action rows.
 * visibleRows filters the rows by the remembered open state of each section. presetKeysInListOrder
 * reads the preset rows back out so stepping matches what is listed, and steppedKey walks that
 * order with wrap-around.
 */
#include "editor/PresetRows.h"

#include "state/PresetKeys.h"

#include <algorithm>
#include <map>

namespace tolvar
{
namespace
{
struct Item
{
    juce::String key, name;
};

// Both sides are lowered first so letter case never decides the order; compareNatural then ranks
// digit runs by value, so "Bass 2" comes before "Bass 10".
bool lowerNaturalLess (const juce::String& a, const juce::String& b)
{
    return a.toLowerCase().compareNatural (b.toLowerCase(), false) < 0;
}

void sortByName (std::vector<Item>& items, bool factoryDefaultFirst)
{
    // Stable, so names that compare equal keep the order the list gave them. In a factory folder,
    // a key equal to "Factory/Default" in any case goes before every other item whatever its name.
    std::stable_sort (items.begin(), items.end(), [factoryDefaultFirst] (const Item& a, const Item& b) {
        if (factoryDefaultFirst)
        {
            const bool aDefault = a.key.equalsIgnoreCase ("Factory/Default");
            const bool bDefault = b.key.equalsIgnoreCase ("Factory/Default");
            if (aDefault != bDefault)
                return aDefault;
        }
        return lowerNaturalLess (a.name, b.name);
    });
}

bool isFactoryFolder (const juce::String& folder) { return folder.equalsIgnoreCase ("Factory"); }
} // namespace

PresetRows buildPresetRows (const PresetList& list, const juce::String& activeKey)
{
    std::vector<std::pair<juce::String, std::vector<Item>>> groups;
    std::vector<Item> ungrouped;

    for (const auto& entry : list)
    {
        if (const auto split = splitPresetKey (entry.key))
        {
            // Folders are matched exactly, so until the sort below, groups stay in the order their
            // first key appeared.
            auto group = std::find_if (groups.begin(), groups.end(), [&] (const auto& g) { return g.first == split->folder; });
            if (group == groups.end())
                group = groups.insert (groups.end(), { split->folder, {} });
            group->second.push_back ({ entry.key, split->name });
        }
        else
        {
            // A key that splitPresetKey does not split lies in the root and is shown under its
            // whole key.
            ungrouped.push_back ({ entry.key, entry.key });
        }
    }

    // With nothing listed, a lone "Default" under USER keeps the list from being empty.
    if (groups.empty() && ungrouped.empty())
        ungrouped.push_back ({ "Default", "Default" });

    for (auto& [folder, items] : groups)
        sortByName (items, isFactoryFolder (folder));
    std::stable_sort (ungrouped.begin(), ungrouped.end(), [] (const Item& a, const Item& b) { return lowerNaturalLess (a.key, b.key); });

    std::stable_sort (groups.begin(), groups.end(), [] (const auto& a, const auto& b) { return lowerNaturalLess (a.first, b.first); });
    // Groups are first sorted by folder name and then factory folders are moved to the front;
    // stable_partition keeps the name order on both sides.
    std::stable_partition (groups.begin(), groups.end(), [] (const auto& g) { return isFactoryFolder (g.first); });

    // A file in the root that shadows a factory preset's name is not listed.
    for (const auto& [folder, items] : groups)
        if (isFactoryFolder (folder))
            for (const auto& factory : items)
                ungrouped.erase (std::remove_if (ungrouped.begin(), ungrouped.end(),
                                                 [&] (const Item& i) { return i.key.equalsIgnoreCase (factory.name); }),
                                 ungrouped.end());

    PresetRows rows;
    const auto addSection = [&] (const juce::String& headerKey, const std::vector<Item>& items) {
        // Header rows carry the folder as their key, so open state is remembered per folder; root
        // presets get "User", shown as "USER".
        rows.push_back ({ PresetRow::header, headerKey, headerKey.toUpperCase(), false });
        for (const auto& item : items)
            rows.push_back ({ PresetRow::preset, item.key, item.name, item.key == activeKey });
    };

    for (const auto& [folder, items] : groups)
        addSection (folder, items);
    if (! ungrouped.empty())
        addSection ("User", ungrouped);

    // The separator and both actions end every row list, even when only the placeholder preset is
    // listed.
    rows.push_back ({ PresetRow::separator, {}, {}, false });
    rows.push_back ({ PresetRow::saveAction, {}, "Save Preset", false });
    rows.push_back ({ PresetRow::deleteAction, {}, "Delete Current Preset", false });
    return rows;
}

juce::String sectionKeyOf (const PresetRow& header)
{
    // Headers with an empty key fall back to their label.
    return header.key.isNotEmpty() ? header.key : header.label;
}

PresetRows visibleRows (const PresetRows& all, const std::map<juce::String, bool>& sectionExpanded)
{
    PresetRows shown;
    // Rows before any header count as open. A closed section hides only its preset rows; its
    // header, and the separator and actions after it, still show.
    bool sectionOpen = true;

    for (const auto& row : all)
    {
        if (row.kind == PresetRow::header)
        {
            const auto it = sectionExpanded.find (sectionKeyOf (row));
            // A section with no entry in the map is open.
            sectionOpen = it == sectionExpanded.end() || it->second;
        }
        else if (row.kind == PresetRow::preset && ! sectionOpen)
        {
            continue;
        }
        shown.push_back (row);
    }

    return shown;
}

juce::StringArray presetKeysInListOrder (const PresetList& list)
{
    juce::StringArray keys;
    // Returns empty here instead of building rows, because building them would add the "Default"
    // placeholder as a key.
    if (list.empty())
        return keys;

    // An empty active key marks no row current; only preset rows are kept, so headers and actions
    // never enter the order.
    for (const auto& row : buildPresetRows (list, {}))
        if (row.kind == PresetRow::preset)
            keys.add (row.key);
    return keys;
}

juce::String steppedKey (const juce::StringArray& order, const juce::String& fromKey, int direction)
{
    jassert (! order.isEmpty());
    const auto size = order.size();
    // indexOf ignores case; a missing key gives -1, which jmax turns into 0, the first key.
    const auto from = juce::jmax (0, order.indexOf (fromKey.trim(), true));
    // The second modulo makes negative steps wrap: with 5 keys, from 0 and direction -1, (-1 % 5 +
    // 5) % 5 = 4, the last key.
    return order[((from + direction) % size + size) % size];
}
} // namespace tolvar
