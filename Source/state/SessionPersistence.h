#pragma once

#include "core/ProcessorSettings.h"
#include "state/SlotStore.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace tolvar
{
// The host state of a plug-in instance: both slots with their records, the saved settings (HQ,
// MATCH, V3 and the grit tuning among them) and the bypass, as one TolvarState blob. The processor
// and the fuzz targets share this one path.
juce::MemoryBlock saveSession (SlotStore& slots, const ProcessorSettings& settings,
                               juce::AudioProcessorValueTreeState& parameters);

// Restores a blob written by saveSession (or any older or damaged one), then tells the host every
// parameter's value. A blob that cannot be used changes nothing (false); one without a bypass
// leaves the bypass as it is.
bool restoreSession (const void* data, int sizeInBytes, SlotStore& slots, ProcessorSettings& settings,
                     juce::AudioProcessorValueTreeState& parameters);
} // namespace tolvar
