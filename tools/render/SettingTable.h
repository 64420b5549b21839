#pragma once

#include "core/ProcessorSettings.h"

#include <vector>

namespace tolvar::render
{
// The processor settings that are not host parameters, by the names --set takes: how to set
// each from a number and how to read it back. A new setting is one more row.
struct SettingEntry
{
    const char* name;
    void (*set) (ProcessorSettings&, double value);
    double (*get) (const ChainSettings&);
};

const std::vector<SettingEntry>& settingTable();

// "bassResoPostDrive, v3Enabled, ...", in the table's order.
std::string settingNames();

// Whether any setting of the table reads differently in the two.
bool settingsDiffer (const ChainSettings& a, const ChainSettings& b);
} // namespace tolvar::render
