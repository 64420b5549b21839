/*
 * Re-sets and announces every parameter from the raw value the tree stores, so host and plug-in
 * agree after a restore.
 */
#include "state/HostedValues.h"

#include "core/ParameterIds.h"

namespace tolvar
{
void announceAllParameterValues (juce::AudioProcessorValueTreeState& parameters)
{
    for (auto* paramId : ids::all)
    {
        auto* parameter = parameters.getParameter (paramId);
        auto* value = parameters.getRawParameterValue (paramId);
        if (parameter == nullptr || value == nullptr)
            continue;

        const auto normalised = parameter->convertTo0to1 (value->load());
        if (parameter->getValue() != normalised)
            parameter->setValue (normalised);
        // This send reaches listeners whether or not setValue above ran.
        parameter->sendValueChangedMessageToListeners (normalised);
    }
}
} // namespace tolvar
