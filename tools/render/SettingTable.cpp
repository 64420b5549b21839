/*
 * Lists the ProcessorSettings that --set can change, each with a setter from a number and a getter
 * from ChainSettings, in a single static table that settingNames and settingsDiffer both walk. A
 * row writes into ProcessorSettings but reads back from ChainSettings, so a new row needs both
 * sides to name the same value.
 */
#include "SettingTable.h"

namespace tolvar::render
{
namespace
{
// Switches take any number: 0.5 and above is on, so 1 and 0.7 turn one on, 0.2 and -1 turn it off.
bool on (double value) { return value >= 0.5; }
} // namespace

const std::vector<SettingEntry>& settingTable()
{
    using S = ProcessorSettings;
    using C = ChainSettings;
    // Built once on first use and kept for the whole run, so callers may hold the returned
    // reference.
    static const std::vector<SettingEntry> table {
        { "bassResoPostDrive", [] (S& s, double v) { s.bassResoPostDrive = on (v); }, [] (const C& c) { return (double) c.bassResoPostDrive; } },
        { "v3Enabled", [] (S& s, double v) { s.v3Enabled = on (v); }, [] (const C& c) { return (double) c.v3Enabled; } },
        { "hq", [] (S& s, double v) { s.hq = on (v); }, [] (const C& c) { return (double) c.hq; } },
        { "match", [] (S& s, double v) { s.match = on (v); }, [] (const C& c) { return (double) c.match; } },
        { "gritDrive", [] (S& s, double v) { s.setGritDrive ((float) v); }, [] (const C& c) { return (double) c.grit.drive; } },
        { "gritMix", [] (S& s, double v) { s.setGritMix ((float) v); }, [] (const C& c) { return (double) c.grit.mix; } },
        { "gritFreqLimit", [] (S& s, double v) { s.setGritFreqLimit ((float) v); }, [] (const C& c) { return (double) c.grit.freqLimit; } },
        { "gritHighPassRatio", [] (S& s, double v) { s.setGritHighPassRatio ((float) v); }, [] (const C& c) { return (double) c.grit.highPassRatio; } },
        { "gritLowPassRatio", [] (S& s, double v) { s.setGritLowPassRatio ((float) v); }, [] (const C& c) { return (double) c.grit.lowPassRatio; } },
        { "gritBias", [] (S& s, double v) { s.setGritBias ((float) v); }, [] (const C& c) { return (double) c.grit.bias; } },
    };
    return table;
}

std::string settingNames()
{
    std::string names;
    for (const auto& entry : settingTable())
        names += (names.empty() ? "" : ", ") + std::string (entry.name);
    return names;
}

bool settingsDiffer (const ChainSettings& a, const ChainSettings& b)
{
    // Returns at the first row whose values differ; values are compared exactly, with no
    // tolerance.
    for (const auto& entry : settingTable())
        if (entry.get (a) != entry.get (b))
            return true;
    return false;
}
} // namespace tolvar::render
