#pragma once

#include "state/SlotStore.h"

namespace tolvar
{
// One per process, shared by every plug-in instance the host has loaded: what the last "Copy
// state" stored, until the process ends. Never the operating system's clipboard.
class StateClipboard
{
public:
    static StateClipboard& instance();

    void store (const SlotContents& contents);
    SlotContents load() const;
    // A pasteable snapshot is there.
    bool canPaste() const;

private:
    StateClipboard() = default;

    juce::CriticalSection lock;
    SlotContents contents;
};

// Copies a slot's snapshot and record to the clipboard. False when the slot holds no snapshot.
bool copyStateToClipboard (SlotStore& slots, int slot);

// Writes the clipboard into a slot (made live when active, bypass unchanged). False when the
// clipboard holds no usable snapshot.
bool pasteStateFromClipboard (SlotStore& slots, int slot);
} // namespace tolvar
