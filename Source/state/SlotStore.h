#pragma once

#include "state/DirtyGuard.h"
#include "state/SlotInfo.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <vector>

namespace tolvar
{
// What a slot holds: its slot-clean snapshot block and its record.
struct SlotContents
{
    juce::MemoryBlock block;
    SlotInfo info;
};

// The whole A/B state as the host saves it.
struct SessionSlots
{
    bool isStateA = true;
    std::array<SlotContents, 2> slots;
};

// The A/B slots: both snapshot blocks, preset keys, dirty flags and baselines, the active slot
// and the dirty guard. The host's state thread and the message thread both read and write them,
// so all of it sits behind one lock, which the audio thread never takes: the parameter listener
// only notes a change (noteParameterChange) and the message thread recomputes dirtiness later.
class SlotStore
{
public:
    SlotStore (juce::AudioProcessorValueTreeState& parameters, std::function<void()> notifyStateChanged);

    bool isStateA() const;
    int activeSlot() const { return isStateA() ? 0 : 1; }

    void captureSlot (int slot);
    bool applySlot (int slot);
    bool switchToSlot (int target);

    bool getSlotSnapshot (int slot, juce::MemoryBlock& out);
    bool setSlotSnapshot (int slot, const juce::MemoryBlock& block);
    SlotContents readSlot (int slot);
    bool writeSlot (int slot, const SlotContents& contents);
    bool copySlot (int from, int to);
    bool resetSlotToDefault (int slot);

    SlotInfo getSlotInfo (int slot) const;
    // The tracked parameters' normalised values a slot holds: live for the active slot, else
    // those of its stored block.
    Baseline currentValues (int slot);
    Baseline getSlotBaseline (int slot) const;
    juce::String getPresetKey (int slot) const;
    void setPresetKey (int slot, const juce::String& key);
    void setSlotInfo (int slot, const juce::String& key, bool dirty, bool hasBaseline, const std::vector<float>& values);

    // Any thread, the audio thread included: the active slot's baseline value of a tracked
    // parameter (normalised), or NaN while the slot has no baseline. No lock.
    float activeBaselineValue (size_t trackedIndex) const noexcept;

    void captureBaseline (int slot);
    void captureBaselineIfMissing (int slot);
    void updateDirty (int slot);

    // Any thread, the audio thread included: no lock, no allocation. Notes a tracked parameter
    // change unless the dirty guard is up.
    void noteParameterChange() noexcept;
    // Message thread: recomputes the active slot's dirty flag if a change was noted.
    void processNotedChange();
    DirtyGuard& getDirtyGuard() noexcept { return guard; }
    const juce::CriticalSection& lockForTesting() const noexcept { return lock; }

    // First prepare without a restored state: fills the inactive slot from the live settings.
    void fillInactiveSlotOnFirstPrepare();
    bool hasRestoredState() const;

    // Both slots with the active one refreshed from the live settings.
    SessionSlots captureSession();
    // Restores what a host state held: blocks that are present replace the stored ones, records
    // when present, then the active slot goes live.
    void restoreSession (bool isStateA, const std::array<std::optional<juce::MemoryBlock>, 2>& blocks,
                         const std::optional<std::array<SlotInfo, 2>>& records);

private:
    void applyLive (const juce::MemoryBlock& block);
    void raiseGuard();
    // Mirrors the active slot's baseline into the lock-free copy; under the lock.
    void publishActiveBaseline();
    bool computeDirty (const Baseline& baseline) const;
    Baseline liveBaseline() const;
    Baseline storedBaseline (const juce::MemoryBlock& block) const;
    Baseline defaultBaseline() const;

    juce::AudioProcessorValueTreeState& parameters;
    std::function<void()> notify;
    std::array<juce::RangedAudioParameter*, ids::numTracked> tracked {};

    juce::CriticalSection lock;
    std::array<SlotContents, 2> slots;
    bool stateA = true;
    bool stateRestored = false;

    DirtyGuard guard;
    std::atomic<bool> changeNoted { false };
    std::array<std::atomic<float>, ids::numTracked> activeBaseline;
};
} // namespace tolvar
