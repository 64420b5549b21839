/*
 * Moves a plug-in instance's host state into and out of one blob. saveSession gathers the slots,
 * the settings flags, the grit tuning and the bypass into a SessionState and writes it.
 * captureSession refreshes the active slot from the live settings before it is copied.
 * restoreSession reads a blob back and copies the settings. It then hands the blocks and records
 * to the SlotStore, reapplies the stored bypass and announces every parameter to the host.
 */
#include "state/SessionPersistence.h"

#include "core/ParameterIds.h"
#include "state/HostedValues.h"
#include "state/StateBlob.h"

namespace tolvar
{
juce::MemoryBlock saveSession (SlotStore& slots, const ProcessorSettings& settings,
                               juce::AudioProcessorValueTreeState& parameters)
{
    SessionState state;
    state.slots = slots.captureSession();
    state.uiShortcutsEnabled = settings.uiShortcutsEnabled.load();
    state.bassResoPostDrive = settings.bassResoPostDrive.load();
    state.hq = settings.hq.load();
    state.v3Enabled = settings.v3Enabled.load();
    state.grit = settings.snapshot().grit;
    state.match = settings.match.load();
    // The bypass is saved only when the parameter exists; a raw value above 0.5 counts as on.
    if (auto* bypass = parameters.getRawParameterValue (ids::bypassOn))
        state.bypassOn = bypass->load() > 0.5f;
    return writeStateBlob (state);
}

bool restoreSession (const void* data, int sizeInBytes, SlotStore& slots, ProcessorSettings& settings,
                     juce::AudioProcessorValueTreeState& parameters)
{
    // A negative size is clamped to 0 before the cast to size_t, so it reads as an empty blob
    // instead of wrapping to a huge length.
    const auto restored = readStateBlob (data, (size_t) juce::jmax (0, sizeInBytes));
    if (! restored)
        return false;

    settings.uiShortcutsEnabled = restored->uiShortcutsEnabled;
    settings.bassResoPostDrive = restored->bassResoPostDrive;
    settings.hq = restored->hq;
    settings.v3Enabled = restored->v3Enabled;
    settings.setGritTuning (restored->grit);
    settings.match = restored->match;
    // The slot carries the live bypass over; the session's own, when it has one, follows.
    slots.restoreSession (restored->isStateA, restored->blocks, restored->records);

    // This runs after the slot has gone live, so a stored bypass overrides the one the slot
    // carried over; without one, the carried bypass stays.
    if (auto* bypass = parameters.getParameter (ids::bypassOn); bypass != nullptr && restored->bypassOn)
        bypass->setValueNotifyingHost (*restored->bypassOn ? 1.0f : 0.0f);

    announceAllParameterValues (parameters);
    return true;
}
} // namespace tolvar
