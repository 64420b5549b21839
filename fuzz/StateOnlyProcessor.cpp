/*
 * Saves and restores state through the session functions saveSession and restoreSession, over the
 * slots, settings and parameter tree this processor owns. After each step, allParametersFinite
 * checks every value, and requireFiniteParameters aborts on a non-finite one so the fuzzer records
 * it as a crash.
 */
#include "StateOnlyProcessor.h"

#include "core/Parameters.h"
#include "state/SessionPersistence.h"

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
    destData = saveSession (slots, settings, parameters);
}

void StateOnlyProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    restoreSession (data, sizeInBytes, slots, settings, parameters);
}

bool StateOnlyProcessor::allParametersFinite() const
{
    for (auto* parameter : getParameters())
        if (! std::isfinite (parameter->getValue()))
            return false;

    // Also checks the raw stored values, looked up by each state child's id property. A child
    // whose id has no raw value gives null and is passed over.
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
