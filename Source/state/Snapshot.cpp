#include "state/Snapshot.h"

#include "state/LeadingNumber.h"

#include "core/ParameterIds.h"

#include <cmath>

namespace tolvar
{
namespace
{
bool isParam (const juce::ValueTree& tree, const char* paramId)
{
    return tree.hasType (tags::param) && tree[tags::id].toString() == paramId;
}

void removeBypassEntries (juce::ValueTree& snapshot)
{
    for (int i = snapshot.getNumChildren(); --i >= 0;)
        if (isParam (snapshot.getChild (i), ids::bypassOn))
            snapshot.removeChild (i, nullptr);
}

template <typename Visit>
void forEachParamInDocumentOrder (const juce::ValueTree& tree, Visit&& visit)
{
    if (tree.hasType (tags::param))
        visit (tree);

    for (const auto& child : tree)
        forEachParamInDocumentOrder (child, visit);
}

// A value the parameters can take: a number that stays finite as a float. Text that holds no
// number reads as 0, as the parameter tree itself reads it.
std::optional<float> usableValue (const juce::var& value)
{
    if (value.isVoid())
        return std::nullopt;

    const auto number = (float) readLeadingNumber (value.toString().trim());
    return std::isfinite (number) ? std::optional<float> (number) : std::nullopt;
}
} // namespace

juce::ValueTree takeSnapshot (juce::AudioProcessorValueTreeState& parameters)
{
    auto snapshot = parameters.copyState();

    // copyState writes only values the tree has been told changed: an entry replaced without a
    // value, or with text the parameter clamped ("150" on 0..100), would otherwise be stored as is.
    for (auto* paramId : ids::all)
    {
        auto* raw = parameters.getRawParameterValue (paramId);
        auto entry = snapshot.getChildWithProperty (tags::id, juce::String (paramId));

        if (raw == nullptr || ! entry.isValid() || ! entry.hasType (tags::param))
            continue;

        entry.setProperty (tags::value, (double) raw->load(), nullptr);
    }

    return snapshot;
}

void stripSlotFields (juce::ValueTree& snapshot)
{
    snapshot.removeProperty (tags::isStateA, nullptr);
    removeBypassEntries (snapshot);
}

void carryBypass (const juce::ValueTree& live, juce::ValueTree& incoming)
{
    removeBypassEntries (incoming);

    for (const auto& child : live)
    {
        if (isParam (child, ids::bypassOn))
        {
            incoming.appendChild (child.createCopy(), nullptr);
            return;
        }
    }
}

void setSnapshotToDefaults (juce::ValueTree& snapshot, juce::AudioProcessorValueTreeState& parameters)
{
    forEachParamInDocumentOrder (snapshot, [&parameters] (juce::ValueTree entry)
    {
        if (auto* parameter = parameters.getParameter (entry[tags::id].toString()))
        {
            const auto& range = parameter->getNormalisableRange();
            const auto normalised = juce::jlimit (0.0f, 1.0f, parameter->getDefaultValue());
            const auto real = range.snapToLegalValue (range.convertFrom0to1 (normalised));
            entry.setProperty (tags::value, (double) real, nullptr);
        }
    });
}

bool applyParamValues (const juce::ValueTree& snapshot, juce::AudioProcessorValueTreeState& parameters)
{
    bool applied = false;

    forEachParamInDocumentOrder (snapshot, [&] (const juce::ValueTree& entry)
    {
        const auto paramId = entry[tags::id].toString().trim();
        auto* parameter = paramId.isEmpty() ? nullptr : parameters.getParameter (paramId);
        const auto text = entry[tags::value].toString().trim();

        if (parameter == nullptr || text.isEmpty())
            return;

        const auto value = usableValue (text);
        if (! value)
            return;

        applied = true;

        // convertTo0to1 snaps to the range's step and clamps, as the parameter tree does.
        const auto normalised = parameter->convertTo0to1 (*value);
        if (normalised != parameter->getValue())
            parameter->setValueNotifyingHost (normalised);
    });

    return applied;
}

std::optional<float> realValueIn (const juce::ValueTree& snapshot, const juce::String& paramId)
{
    std::optional<float> found;
    forEachParamInDocumentOrder (snapshot, [&] (const juce::ValueTree& entry)
    {
        if (! found && entry[tags::id].toString().trim() == paramId)
            found = usableValue (entry[tags::value].toString().trim());
    });
    return found;
}

void replaceLiveState (juce::ValueTree snapshot, juce::AudioProcessorValueTreeState& parameters)
{
    // The parameter tree would turn a missing entry or value into the default and "nan" into NaN.
    // Give every such parameter its live value instead, so unusable data changes nothing.
    const auto live = takeSnapshot (parameters);

    for (auto* paramId : ids::all)
    {
        const auto liveEntry = live.getChildWithProperty (tags::id, juce::String (paramId));
        if (! liveEntry.isValid())
            continue;

        bool described = false;

        // The tree binds a parameter to any child carrying its id, whatever the child's tag.
        for (auto entry : snapshot)
        {
            if (entry[tags::id].toString() != paramId)
                continue;

            described = true;
            if (! usableValue (entry[tags::value]))
                entry.setProperty (tags::value, liveEntry[tags::value], nullptr);
        }

        if (! described)
            snapshot.appendChild (liveEntry.createCopy(), nullptr);
    }

    parameters.replaceState (snapshot);
}
} // namespace tolvar
