/*
 * Holds one process-wide copy of a slot's contents behind a critical section; store and load copy
 * whole values under the lock. Copying and pasting both check isValidSlotSnapshot, so writeSlot
 * only ever gets contents that pass it.
 */
#include "state/StateClipboard.h"

#include "state/SlotBlob.h"

namespace tolvar
{
StateClipboard& StateClipboard::instance()
{
    // A function-local static is built once on first call, and the language makes that
    // construction thread-safe.
    static StateClipboard clipboard;
    return clipboard;
}

void StateClipboard::store (const SlotContents& newContents)
{
    const juce::ScopedLock sl (lock);
    contents = newContents;
}

SlotContents StateClipboard::load() const
{
    const juce::ScopedLock sl (lock);
    return contents;
}

bool StateClipboard::canPaste() const
{
    return isValidSlotSnapshot (load().block);
}

bool copyStateToClipboard (SlotStore& slots, int slot)
{
    auto contents = slots.readSlot (slot);
    if (! isValidSlotSnapshot (contents.block))
        return false;

    StateClipboard::instance().store (contents);
    return true;
}

bool pasteStateFromClipboard (SlotStore& slots, int slot)
{
    const auto contents = StateClipboard::instance().load();
    return isValidSlotSnapshot (contents.block) && slots.writeSlot (slot, contents);
}
} // namespace tolvar
