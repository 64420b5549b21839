#include "StateOnlyProcessor.h"

#include "core/Parameters.h"
#include "state/StateBlob.h"

#include <cmath>
#include <cstdlib>

namespace tolvar::fuzzing
{
StateOnlyProcessor::StateOnlyProcessor()
    : parameters (*this, nullptr, "TolvarParams", createParameterLayout())
{
}

void StateOnlyProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    SessionState state;
    state.slots = slots.captureSession();
    state.uiShortcutsEnabled = settings.uiShortcutsEnabled.load();
    state.bassResoPostDrive = settings.bassResoPostDrive.load();
    destData = writeStateBlob (state);
}

void StateOnlyProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto restored = readStateBlob (data, (size_t) juce::jmax (0, sizeInBytes));
    if (! restored)
        return;

    settings.uiShortcutsEnabled = restored->uiShortcutsEnabled;
    settings.bassResoPostDrive = restored->bassResoPostDrive;
    slots.restoreSession (restored->isStateA, restored->blocks, restored->records);
}

bool StateOnlyProcessor::allParametersFinite() const
{
    for (auto* parameter : getParameters())
        if (! std::isfinite (parameter->getValue()))
            return false;

    for (const auto& child : parameters.state)
        if (auto* raw = parameters.getRawParameterValue (child["id"].toString()))
            if (! std::isfinite (raw->load()))
                return false;

    return true;
}

void requireFiniteParameters (const StateOnlyProcessor& processor)
{
    if (! processor.allParametersFinite())
        std::abort();
}
} // namespace tolvar::fuzzing
