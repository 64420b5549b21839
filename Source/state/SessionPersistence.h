#pragma once

#include "core/ProcessorSettings.h"
#include "state/SlotStore.h"

#include <juce_core/juce_core.h>

namespace tolvar
{
// The host state of a plug-in instance: both slots with their records and the saved settings,
// as one TolvarState blob. The processor and the fuzz targets share this one path.
juce::MemoryBlock saveSession (SlotStore& slots, const ProcessorSettings& settings);

// Restores a blob written by saveSession (or any older or damaged one). A blob that cannot be
// used changes nothing.
void restoreSession (const void* data, int sizeInBytes, SlotStore& slots, ProcessorSettings& settings);
} // namespace tolvar
