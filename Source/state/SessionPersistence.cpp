#include "state/SessionPersistence.h"

#include "state/StateBlob.h"

namespace tolvar
{
juce::MemoryBlock saveSession (SlotStore& slots, const ProcessorSettings& settings)
{
    SessionState state;
    state.slots = slots.captureSession();
    state.uiShortcutsEnabled = settings.uiShortcutsEnabled.load();
    state.bassResoPostDrive = settings.bassResoPostDrive.load();
    return writeStateBlob (state);
}

void restoreSession (const void* data, int sizeInBytes, SlotStore& slots, ProcessorSettings& settings)
{
    const auto restored = readStateBlob (data, (size_t) juce::jmax (0, sizeInBytes));
    if (! restored)
        return;

    settings.uiShortcutsEnabled = restored->uiShortcutsEnabled;
    settings.bassResoPostDrive = restored->bassResoPostDrive;
    slots.restoreSession (restored->isStateA, restored->blocks, restored->records);
}
} // namespace tolvar
