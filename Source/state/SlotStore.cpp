/*
 * Holds the A and B slots and keeps the live parameters, the stored blocks and each slot's dirty
 * flag in step. Every public operation takes one re-entrant CriticalSection, so methods can call
 * each other while holding it: switchToSlot calls captureSlot and applySlot. Content reaches the
 * live parameters through applyLive, which raises the dirty guard first so the resulting changes
 * are not taken as edits. Parameter listeners only set changeNoted. processNotedChange later
 * compares the active slot's tracked values with its baseline, and the baseline is mirrored into
 * atomics for lock-free readers.
 */
#include "state/SlotStore.h"

#include "state/ComparisonText.h"
#include "state/SlotBlob.h"
#include "state/Snapshot.h"

namespace tolvar
{
SlotStore::SlotStore (juce::AudioProcessorValueTreeState& params, std::function<void()> notifyStateChanged)
    : parameters (params), notify (std::move (notifyStateChanged))
{
    // A tracked id the tree lacks leaves a null entry, and every loop over tracked skips it.
    for (size_t i = 0; i < tracked.size(); ++i)
        tracked[i] = parameters.getParameter (ids::trackedIds[i]);
    const juce::ScopedLock sl (lock);
    // Slots start without a baseline, so lock-free readers see NaN until one is captured.
    publishActiveBaseline();
}

bool SlotStore::isStateA() const
{
    const juce::ScopedLock sl (lock);
    return stateA;
}

//==============================================================================
void SlotStore::captureSlot (int slot)
{
    const juce::ScopedLock sl (lock);
    // clampSlot maps any index to 0 or 1, so no slot index can reach past the array.
    slots[(size_t) clampSlot (slot)].block = captureSlotBlob (parameters);
}

bool SlotStore::applySlot (int slot)
{
    const juce::ScopedLock sl (lock);
    const auto& block = slots[(size_t) clampSlot (slot)].block;

    // An empty or unparsable block leaves the live settings alone, sends no notification and
    // returns false.
    if (! isValidSlotSnapshot (block))
        return false;

    applyLive (block);
    notify();
    return true;
}

// The burst of parameter changes that follows is the slot's own content, not an edit: the guard
// goes up before anything changes.
void SlotStore::applyLive (const juce::MemoryBlock& block)
{
    raiseGuard();
    applySlotBlob (block, parameters);
}

// Changes noted before this point belong to what was live until now: settle them first, then
// start the window in which the coming burst does not count.
void SlotStore::raiseGuard()
{
    processNotedChange();
    guard.raise();
    // Clearing after the raise drops a note that arrived between processNotedChange and
    // guard.raise.
    changeNoted.store (false);
}

bool SlotStore::switchToSlot (int target)
{
    const juce::ScopedLock sl (lock);
    target = clampSlot (target);

    // Switching to the slot already active returns false without capturing, applying or notifying.
    if (target == activeSlot())
        return false;

    processNotedChange();
    // The outgoing slot's block is refreshed from the live settings before they are replaced.
    captureSlot (activeSlot());
    // Flip first: a change that slips past the guard is then judged against the new slot.
    stateA = (target == 0);
    publishActiveBaseline();
    // When the target holds no valid snapshot, the live settings stay and now belong to the
    // target; listeners are still told of the switch.
    if (! applySlot (target))
        notify();
    return true;
}

//==============================================================================
bool SlotStore::getSlotSnapshot (int slot, juce::MemoryBlock& out)
{
    const juce::ScopedLock sl (lock);
    slot = clampSlot (slot);

    // The inactive slot's stored block is copied and re-cleaned. The active slot's block is only
    // refreshed by captureSlot, so the live settings are captured instead.
    if (slot != activeSlot())
    {
        out = slots[(size_t) slot].block;
        return recleanSlotBlob (out);
    }

    out = captureSlotBlob (parameters);
    return isValidSlotSnapshot (out);
}

bool SlotStore::setSlotSnapshot (int slot, const juce::MemoryBlock& block)
{
    // Cleaning happens on a copy before the lock is taken; an unusable block leaves the slot as it
    // was.
    auto cleaned = block;
    if (! recleanSlotBlob (cleaned))
        return false;

    const juce::ScopedLock sl (lock);
    slot = clampSlot (slot);
    slots[(size_t) slot].block = cleaned;

    // Only a write to the active slot changes the live settings; the inactive slot just stores the
    // block.
    if (slot == activeSlot())
        applyLive (cleaned);

    notify();
    return true;
}

SlotContents SlotStore::readSlot (int slot)
{
    const juce::ScopedLock sl (lock);
    SlotContents contents;
    getSlotSnapshot (slot, contents.block);
    contents.info = slots[(size_t) clampSlot (slot)].info;
    contents.info.presetKey = contents.info.presetKey.trim();
    return contents;
}

bool SlotStore::writeSlot (int slot, const SlotContents& contents)
{
    const juce::ScopedLock sl (lock);
    if (! setSlotSnapshot (slot, contents.block))
        return false;

    const auto& info = contents.info;
    // The record goes through setSlotInfo so the key and values are normalised and the active
    // baseline is republished.
    setSlotInfo (slot, info.presetKey, info.dirty, info.hasBaseline,
                 std::vector<float> (info.baseline.begin(), info.baseline.end()));
    return true;
}

bool SlotStore::copySlot (int from, int to)
{
    from = clampSlot (from);
    to = clampSlot (to);
    // Equal indices after clamping count as success, e.g. copySlot (1, 5) copies nothing and
    // returns true.
    if (from == to)
        return true;

    const juce::ScopedLock sl (lock);
    const auto contents = readSlot (from);
    // Reading the active slot captures the live settings, so what is copied from it is what is
    // currently set, not its older stored block.
    return isValidSlotSnapshot (contents.block) && writeSlot (to, contents);
}

bool SlotStore::resetSlotToDefault (int slot)
{
    // The live tree gives the layout; each parameter entry is then set to its default real value
    // and the slot fields are stripped.
    auto snapshot = takeSnapshot (parameters);
    setSnapshotToDefaults (snapshot, parameters);
    stripSlotFields (snapshot);

    SlotContents contents;
    contents.block = encodeSlotBlob (snapshot);
    // Clean, with the defaults as baseline, so the slot reads as an unchanged default preset.
    contents.info = { defaultPresetKey, false, true, defaultBaseline() };
    return ! contents.block.isEmpty() && writeSlot (slot, contents);
}

//==============================================================================
SlotInfo SlotStore::getSlotInfo (int slot) const
{
    const juce::ScopedLock sl (lock);
    return slots[(size_t) clampSlot (slot)].info;
}

void SlotStore::publishActiveBaseline()
{
    const auto& info = slots[(size_t) activeSlot()].info;
    for (size_t i = 0; i < activeBaseline.size(); ++i)
        activeBaseline[i].store (info.hasBaseline ? info.baseline[i] : std::numeric_limits<float>::quiet_NaN(),
                                 std::memory_order_relaxed);
}

float SlotStore::activeBaselineValue (size_t trackedIndex) const noexcept
{
    // An index past the tracked count also reads NaN.
    return trackedIndex < activeBaseline.size() ? activeBaseline[trackedIndex].load (std::memory_order_relaxed)
                                                : std::numeric_limits<float>::quiet_NaN();
}

Baseline SlotStore::currentValues (int slot)
{
    const juce::ScopedLock sl (lock);
    slot = clampSlot (slot);
    return slot == activeSlot() ? liveBaseline() : storedBaseline (slots[(size_t) slot].block);
}

Baseline SlotStore::getSlotBaseline (int slot) const
{
    return getSlotInfo (slot).baseline;
}

juce::String SlotStore::getPresetKey (int slot) const
{
    return getSlotInfo (slot).presetKey;
}

void SlotStore::setPresetKey (int slot, const juce::String& key)
{
    const juce::ScopedLock sl (lock);
    slots[(size_t) clampSlot (slot)].info.presetKey = key;
}

void SlotStore::setSlotInfo (int slot, const juce::String& key, bool dirty, bool hasBaseline,
                             const std::vector<float>& values)
{
    SlotInfo info;
    // An empty key falls back to the default preset key; a slot without a baseline is never dirty.
    info.presetKey = key.isEmpty() ? juce::String (defaultPresetKey) : key;
    info.dirty = dirty && hasBaseline;
    info.hasBaseline = hasBaseline;

    // "v >= 0" is also false for NaN.
    for (size_t i = 0; i < info.baseline.size(); ++i)
        info.baseline[i] = (i < values.size() && values[i] >= 0.0f) ? juce::jmin (values[i], 1.0f) : 0.0f;

    {
        const juce::ScopedLock sl (lock);
        slots[(size_t) clampSlot (slot)].info = info;
        publishActiveBaseline();
    }
    // notify runs after the lock is released.
    notify();
}

//==============================================================================
void SlotStore::captureBaseline (int slot)
{
    const juce::ScopedLock sl (lock);
    // Changes noted so far are absorbed into the new baseline instead of marking the slot dirty.
    guard.raise();
    changeNoted.store (false);
    auto& contents = slots[(size_t) clampSlot (slot)];
    // The inactive slot is judged against what it holds, not against the other slot's live settings.
    contents.info.baseline = clampSlot (slot) == activeSlot() ? liveBaseline() : storedBaseline (contents.block);
    contents.info.hasBaseline = true;
    contents.info.dirty = false;
    publishActiveBaseline();
}

void SlotStore::captureBaselineIfMissing (int slot)
{
    const juce::ScopedLock sl (lock);
    if (! slots[(size_t) clampSlot (slot)].info.hasBaseline)
        captureBaseline (slot);
}

void SlotStore::updateDirty (int slot)
{
    bool changed = false;
    {
        const juce::ScopedLock sl (lock);
        auto& info = slots[(size_t) clampSlot (slot)].info;

        if (! info.hasBaseline)
        {
            info.dirty = false;
            // Returns without notifying, even when this clears a dirty flag.
            return;
        }

        const auto dirty = computeDirty (info.baseline);
        changed = dirty != info.dirty;
        info.dirty = dirty;
    }

    // Listeners are told only when the flag flipped, and outside the lock.
    if (changed)
        notify();
}

bool SlotStore::computeDirty (const Baseline& baseline) const
{
    for (size_t i = 0; i < tracked.size(); ++i)
    {
        auto* parameter = tracked[i];
        if (parameter == nullptr)
            continue;

        const auto& range = parameter->getNormalisableRange();
        const auto cur = juce::jlimit (0.0f, 1.0f, parameter->getValue());
        const juce::String paramId (ids::trackedIds[i]);

        // Values are compared as comparisonText of their real values, not as floats, so two values
        // giving the same text count as unchanged.
        if (comparisonText (paramId, (double) range.convertFrom0to1 (baseline[i]))
            != comparisonText (paramId, (double) range.convertFrom0to1 (cur)))
            return true;
    }

    return false;
}

Baseline SlotStore::liveBaseline() const
{
    Baseline values {};
    for (size_t i = 0; i < tracked.size(); ++i)
        if (tracked[i] != nullptr)
            values[i] = juce::jlimit (0.0f, 1.0f, tracked[i]->getValue());
    return values;
}

Baseline SlotStore::storedBaseline (const juce::MemoryBlock& block) const
{
    // Starts from the live values, so a tracked parameter missing or unusable in the block keeps
    // its live value; an undecodable block yields the live values throughout.
    auto values = liveBaseline();
    const auto snapshot = decodeSlotBlob (block);
    if (! snapshot.isValid())
        return values;

    for (size_t i = 0; i < tracked.size(); ++i)
        if (tracked[i] != nullptr)
            if (const auto real = realValueIn (snapshot, ids::trackedIds[i]))
                values[i] = juce::jlimit (0.0f, 1.0f, tracked[i]->convertTo0to1 (*real));
    return values;
}

Baseline SlotStore::defaultBaseline() const
{
    Baseline values {};
    for (size_t i = 0; i < tracked.size(); ++i)
        if (tracked[i] != nullptr)
            values[i] = juce::jlimit (0.0f, 1.0f, tracked[i]->getDefaultValue());
    return values;
}

//==============================================================================
void SlotStore::noteParameterChange() noexcept
{
    // While the guard is up a change is dropped, not held for later.
    if (! guard.isActive())
        changeNoted.store (true);
}

void SlotStore::processNotedChange()
{
    // exchange reads and clears in one step, so a note arriving during updateDirty stays set for
    // the next call.
    if (changeNoted.exchange (false))
        updateDirty (activeSlot());
}

//==============================================================================
void SlotStore::fillInactiveSlotOnFirstPrepare()
{
    const juce::ScopedLock sl (lock);
    // Runs once: after a restored session or an earlier call it changes nothing.
    if (stateRestored)
        return;

    auto& inactive = slots[stateA ? 1 : 0].block;
    // An inactive slot that already holds a block keeps it; an empty one gets the live settings,
    // so both slots start equal.
    if (inactive.isEmpty())
        inactive = captureSlotBlob (parameters);
    stateRestored = true;
}

bool SlotStore::hasRestoredState() const
{
    const juce::ScopedLock sl (lock);
    return stateRestored;
}

SessionSlots SlotStore::captureSession()
{
    const juce::ScopedLock sl (lock);
    // The active slot is refreshed first so the saved block matches the live settings.
    captureSlot (activeSlot());
    return { stateA, slots };
}

void SlotStore::restoreSession (bool isStateAValue, const std::array<std::optional<juce::MemoryBlock>, 2>& blocks,
                                const std::optional<std::array<SlotInfo, 2>>& records)
{
    const juce::ScopedLock sl (lock);

    for (size_t i = 0; i < blocks.size(); ++i)
    {
        if (! blocks[i])
            continue;

        // Only an empty block ("no snapshot") or a usable snapshot replaces what the slot holds.
        auto block = *blocks[i];
        // A damaged block is skipped and the slot keeps its old content; an empty block clears the
        // slot.
        if (! recleanSlotBlob (block) && ! block.isEmpty())
            continue;

        slots[i].block = std::move (block);
    }

    // Records are assigned as they are, without the normalisation setSlotInfo applies.
    if (records)
        for (size_t i = 0; i < slots.size(); ++i)
            slots[i].info = (*records)[i];

    // The restored flags stand as stored: neither earlier changes nor the burst below are edits.
    guard.raise();
    changeNoted.store (false);
    stateA = isStateAValue;
    publishActiveBaseline();
    if (! applySlot (activeSlot()))
        notify();
    // Marks the state restored so fillInactiveSlotOnFirstPrepare leaves the slots alone.
    stateRestored = true;
}
} // namespace tolvar
