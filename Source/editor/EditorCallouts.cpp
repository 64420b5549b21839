// The two call-outs of the editor: the preset list below the preset name and the A/B state menu.

#include "editor/TolvarAudioProcessorEditor.h"

#include "editor/EditorTiming.h"
#include "editor/OrvStateMenu.h"
#include "editor/PresetCalloutContent.h"
#include "state/PresetKeys.h"
#include "state/StateClipboard.h"

namespace tolvar
{
namespace
{
constexpr int listGapBelowDisplay = 6;
constexpr int menuGapBelowSlots = 6;
constexpr float resetFlashAlpha = 0.3f;
constexpr float pasteFlashAlpha = 0.35f;

// JUCE 7's call-out is fully visible before any fade-in would run, keeps a 16 px arrow border and
// re-centres itself after every resize: this one opens transparent, without arrow, at a fixed place.
juce::CallOutBox& launchCallout (std::unique_ptr<juce::Component> content, juce::Rectangle<int> target,
                                 juce::Component& parent, juce::LookAndFeel& look)
{
    auto& callout = juce::CallOutBox::launchAsynchronously (std::move (content), target, &parent);
    callout.setAlpha (0.0f);
    callout.setArrowSize (0.0f);
    callout.setLookAndFeel (&look);
    return callout;
}
} // namespace

void TolvarAudioProcessorEditor::showPresetCallout()
{
    if (isClosing)
        return;

    dismissStateMenu();
    if (! presetListLoaded)
        refreshPresetList();

    const auto activeKey = slotMirrors[(size_t) activeSlot()].presetKey;
    auto rows = buildPresetRows (presetList, activeKey);

    // The list spans "<", the display and ">", and opens 6 px below the display.
    juce::Rectangle<int> span;
    for (auto* button : { &previousButton, &presetDisplay, &nextButton })
        if (! button->getBounds().isEmpty())
            span = span.isEmpty() ? button->getBounds() : span.getUnion (button->getBounds());
    const juce::Point<int> anchor (span.getX(), presetDisplay.getBottom() + listGapBelowDisplay);

    setNavigationHoverLock (true);

    const SafePointer<TolvarAudioProcessorEditor> self (this);
    OrvDialog::PresetCalloutContent::Actions actions;
    actions.load = [self] (const juce::String& key) { if (self != nullptr) self->loadPresetByKey (key); };
    actions.save = [self] { if (self != nullptr) { self->closePresetCallout(); self->promptSavePreset(); } };
    actions.remove = [self] { if (self != nullptr) { self->closePresetCallout(); self->deleteCurrentPreset(); } };
    actions.dismiss = [self] { if (self != nullptr) self->closePresetCallout(); };

    auto content = std::make_unique<OrvDialog::PresetCalloutContent> (std::move (rows), sectionExpanded, std::move (actions),
                                                                      ! isFactoryKey (activeKey), anchor, span.getWidth());
    const auto size = content->getBounds();
    auto* listContent = content.get();
    auto& callout = launchCallout (std::move (content), span, surface, *calloutLookAndFeel);
    callout.setBounds (anchor.x, anchor.y, size.getWidth(), size.getHeight());
    callout.addComponentListener (this);
    presetCallout = &callout;
    animator.fadeIn (&callout, timing::panelFadeInMs);
    updateLayering();
    listContent->grabKeyboardFocus(); // Up, Down, Return and Escape work at once
}

bool TolvarAudioProcessorEditor::isPresetListOpen() const
{
    // A call-out that JUCE has dismissed by itself (a click outside it, the app losing the foreground)
    // is hidden at once but deleted only later.
    auto* callout = presetCallout.getComponent();
    return callout != nullptr && callout->isVisible();
}

void TolvarAudioProcessorEditor::closePresetCallout()
{
    if (! isOnMessageThreadElseDefer (&TolvarAudioProcessorEditor::closePresetCallout))
        return;

    closeCalloutNow (presetCallout);
    setNavigationHoverLock (false);
    if (! isClosing)
        resetNavigationHover();
}

// Leaving the modal state deletes a call-out launched asynchronously (after the current event).
void TolvarAudioProcessorEditor::closeCalloutNow (juce::Component::SafePointer<juce::CallOutBox>& callout)
{
    auto* box = callout.getComponent();
    callout = nullptr;
    if (box == nullptr)
        return;

    // The box is deleted later, maybe after this editor: it must not call back into it then.
    box->removeComponentListener (this);
    animator.cancelAnimation (box, false);
    box->setVisible (false);
    box->setLookAndFeel (nullptr);
    box->exitModalState (0);
}

void TolvarAudioProcessorEditor::releaseMenuHoverLocks()
{
    if (auto* callout = presetCallout.getComponent(); callout != nullptr && callout->isShowing())
        return;

    setNavigationHoverLock (false);
    resetNavigationHover();
}

void TolvarAudioProcessorEditor::setNavigationHoverLock (bool locked)
{
    for (auto* button : { &previousButton, &presetDisplay, &nextButton })
    {
        button->getProperties().set ("menuHoverLock", locked);
        if (locked)
            button->animateHover (true);
    }
}

//==============================================================================
void TolvarAudioProcessorEditor::showStateMenu (int slot, juce::Component& anchor)
{
    if (isClosing || (slot != 0 && slot != 1))
        return;

    if (auto* menu = stateMenuCallout.getComponent(); menu != nullptr && menu->isShowing())
        dismissStateMenu();
    if (presetCallout != nullptr)
        closePresetCallout();

    const auto other = 1 - slot;
    const SafePointer<TolvarAudioProcessorEditor> self (this);
    const auto whenAlive = [self] (auto action) {
        return [self, action] { if (self != nullptr && ! self->isClosing) action (*self); };
    };

    OrvStateMenu::Actions actions;
    actions.copyToOther = whenAlive ([slot, other] (TolvarAudioProcessorEditor& e) {
        bool copied = false;
        e.edits.recordOn (other, slot == 0 ? "copy A to B" : "copy B to A", [&] { copied = e.processor.copySlot (slot, other); });
        if (copied)
        {
            e.refreshSlotFromProcessor (other);
            e.flashSlot (other);
        }
    });
    actions.copyState = whenAlive ([slot] (TolvarAudioProcessorEditor& e) {
        if (e.copyStateToClipboard (slot))
            e.flashSlot (slot);
    });
    actions.pasteState = whenAlive ([slot] (TolvarAudioProcessorEditor& e) {
        bool pasted = false;
        e.edits.recordOn (slot, "paste", [&] { pasted = e.pasteStateFromClipboard (slot); });
        if (pasted)
            e.flashButton (slot == 0 ? e.slotAButton : e.slotBButton, pasteFlashAlpha);
    });
    actions.resetToDefault = whenAlive ([slot] (TolvarAudioProcessorEditor& e) {
        bool reset = false;
        e.edits.recordOn (slot, "reset", [&] { reset = e.processor.resetSlotToDefault (slot); });
        if (reset)
        {
            e.refreshSlotFromProcessor (slot);
            e.flashButton (slot == 0 ? e.slotAButton : e.slotBButton, resetFlashAlpha);
        }
    });
    actions.undo = whenAlive ([] (TolvarAudioProcessorEditor& e) { e.undo(); });
    actions.redo = whenAlive ([] (TolvarAudioProcessorEditor& e) { e.redo(); });
    actions.dismiss = whenAlive ([] (TolvarAudioProcessorEditor& e) { e.dismissStateMenu(); });

    // Undo and redo act on the active slot: offered in its menu only.
    OrvStateMenu::History history;
    if (slot == activeSlot())
        history = { edits.undoText(), edits.redoText(), edits.canUndo(), edits.canRedo() };
    auto content = std::make_unique<OrvStateMenu> (slot == 0 ? "Copy A to B" : "Copy B to A",
                                                   StateClipboard::instance().canPaste(), history, std::move (actions));
    // Below the A/B pair, as the preset list opens below the name, its right edge under the pair's
    // (it is wider than the pair and the window ends soon after): the menu never covers the
    // buttons it belongs to.
    const auto clicked = surface.getLocalArea (anchor.getParentComponent(), anchor.getBounds());
    const auto pair = clicked.getUnion (slotAButton.getBounds()).getUnion (slotBButton.getBounds());
    auto& callout = launchCallout (std::move (content), pair, surface, *calloutLookAndFeel);
    callout.setBounds (pair.getRight() - OrvStateMenu::menuWidth, pair.getBottom() + menuGapBelowSlots,
                       OrvStateMenu::menuWidth, OrvStateMenu::menuHeight);
    callout.addComponentListener (this);
    stateMenuCallout = &callout;
    animator.fadeIn (&callout, timing::panelFadeInMs);
    updateLayering();
}
} // namespace tolvar
