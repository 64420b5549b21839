// How the editor follows the host and the processor, and its three overlays: the bypass dimming,
// the preset flash and the flash over a clicked button.

#include "editor/TolvarAudioProcessorEditor.h"

#include "editor/EditorTiming.h"

#include <thread>

namespace tolvar
{
namespace
{
constexpr float bypassAlpha = 0.8f;
constexpr float presetFlashAlpha = 0.4f;
constexpr float slotFlashAlpha = 0.4f;

bool is (const juce::String& id, const char* name) { return id == name; }
} // namespace

void TolvarAudioProcessorEditor::addOverlaysAndMeter()
{
    bypassOverlay.setComponentID ("bypassOverlay");
    presetFlashOverlay.setComponentID ("presetFlashOverlay");
    buttonFlashOverlay.setComponentID ("buttonFlashOverlay");

    bypassOverlay.setFillColour (juce::Colours::black);
    bypassOverlay.setCornerRadius (0.0f);
    bypassOverlay.setInterceptsMouseClicks (false, false);
    surface.addChildComponent (bypassOverlay);

    presetFlashOverlay.setFillColour (juce::Colours::white);
    presetFlashOverlay.setCornerRadius (0.0f);
    presetFlashOverlay.setRoundedCorners (false, false, false, false);
    presetFlashOverlay.setInterceptsMouseClicks (false, false);
    surface.addChildComponent (presetFlashOverlay);

    buttonFlashOverlay.setFillColour (juce::Colours::white);
    buttonFlashOverlay.setInterceptsMouseClicks (false, false);

    meter.setOpaque (false);
    surface.addAndMakeVisible (meter);
    surface.addAndMakeVisible (matchButton);
}

//==============================================================================
// Parameter notifications arrive on whichever thread changed the parameter, the audio thread under
// host automation. This side only sets flags: no lock, no allocation, no component. The message
// thread picks them up at once when it made the change, else on the next pick-up tick.
void TolvarAudioProcessorEditor::parameterChanged (const juce::String& id, float value)
{
    if (is (id, ids::bypassOn))
    {
        refresh.bypassValue = value > 0.5f;
        refresh.bypassChanged = true;
    }
    else
    {
        if (is (id, ids::trafoOn) || is (id, ids::wetPolarity))
            refresh.trafoPolarityChanged = true;
        if (is (id, ids::clipMode))
            refresh.limiterModeChanged = true;
        refresh.trackedChanged = true;
    }

    refresh.pending = true;
    // JUCE's own message-thread test takes a lock; the editor knows its thread.
    if (std::this_thread::get_id() == messageThread)
        triggerAsyncUpdate();
}

void TolvarAudioProcessorEditor::pickUpParameterChanges()
{
    for (auto& binding : sliderBindings)
        binding->pickUp();
    for (auto& binding : buttonBindings)
        binding->pickUp();

    if (refresh.pending.load())
        handleAsyncUpdate();
}

void TolvarAudioProcessorEditor::handleAsyncUpdate()
{
    if (isClosing)
        return;

    refresh.pending = false;

    if (refresh.bypassChanged.exchange (false))
    {
        const bool bypassed = refresh.bypassValue.load();
        if (bypassed != bypassShown)
            showBypass (bypassed);
    }

    if (refresh.limiterModeChanged.exchange (false))
        refreshLimiterModeButton();

    if (refresh.trafoPolarityChanged.exchange (false))
        refreshTrafoPolarityButtons();

    // Changes right after a slot switch or preset load are that slot's own content, not edits.
    if (refresh.trackedChanged.exchange (false) && ! isSuppressingMirror())
    {
        const auto slot = activeSlot();
        auto& mirror = slotMirrors[(size_t) slot];
        if (mirror.hasBaseline)
        {
            // The processor judges dirtiness; bring it up to date and show what it says.
            processor.processNotedParameterChanges();
            const bool dirty = processor.getSlotInfo (slot).dirty;
            if (std::exchange (mirror.modified, dirty) != dirty)
                refresh.presetLabelStale = true;
        }
    }

    if (refresh.presetLabelStale.exchange (false))
        updatePresetLabel();
}

void TolvarAudioProcessorEditor::showBypass (bool bypassed)
{
    bypassShown = bypassed;

    if (bypassed)
    {
        bypassOverlay.setVisible (true);
        bypassOverlay.holdAt (bypassAlpha, timing::bypassFadeMs);
        bypassOverlay.toFront (false);
    }
    else
    {
        // fadeOutAndHide hides at once when nothing is showing (hidden, or alpha at most 0.001).
        bypassOverlay.fadeOutAndHide (timing::bypassFadeMs);
    }

    updateLayering();
}

//==============================================================================
void TolvarAudioProcessorEditor::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (isClosing || source != &processor)
        return;

    resyncFromProcessor();
}

// The processor changed slot state or a setting: a slot switch, a paste, a reset, a dirty flag,
// or a whole host state restored while the editor is open. Everything shown follows it.
void TolvarAudioProcessorEditor::resyncFromProcessor()
{
    refreshLimiterModeButton();
    refreshTrafoPolarityButtons();
    refreshTuningToggles();
    refreshShortcutsButton();
    refreshTuningKnobs();
    showSlotActive();

    for (int slot = 0; slot < 2; ++slot)
    {
        slotMirrors[(size_t) slot].presetKey = processor.getPresetKey (slot).trim();
        refreshMirror (slot);
    }
    ensureSlotInfo (activeSlot());

    const auto bypass = parameter (ids::bypassOn);
    const bool bypassed = bypass != nullptr && bypass->getValue() > 0.5f;
    if (bypassed != bypassShown)
        showBypass (bypassed);

    repaint();
}

//==============================================================================
void TolvarAudioProcessorEditor::componentVisibilityChanged (juce::Component& component)
{
    if (isClosing || dynamic_cast<juce::CallOutBox*> (&component) == nullptr)
        return;

    // However the list closes (a click outside it, Escape, a choice), a click on the name right after
    // does not open it again: the same block as after P.
    if (&component == presetCallout.getComponent() && ! component.isVisible())
        reopenNotBefore.extend (WidgetClock::now(), timing::presetListReopenBlockMs);

    juce::Timer::callAfterDelay (timing::calloutFollowUpMs, [self = SafePointer<TolvarAudioProcessorEditor> (this)] {
        if (self == nullptr || self->isClosing)
            return;
        self->releaseMenuHoverLocks();
        // A call-out that closed by itself is deleted later, maybe after this editor: let go of it now.
        if (auto* menu = self->stateMenuCallout.getComponent(); menu != nullptr && ! menu->isShowing())
        {
            menu->removeComponentListener (self.getComponent());
            self->stateMenuCallout = nullptr;
        }
        if (! self->isPresetListOpen())
        {
            if (auto* list = self->presetCallout.getComponent())
                list->removeComponentListener (self.getComponent());
            self->presetCallout = nullptr;
        }
    });
}

void TolvarAudioProcessorEditor::componentBeingDeleted (juce::Component& component)
{
    if (isClosing)
        return;

    if (presetCallout.getComponent() == &component)
        presetCallout = nullptr;
    if (stateMenuCallout.getComponent() == &component)
        stateMenuCallout = nullptr;
    releaseMenuHoverLocks();
}

//==============================================================================
void TolvarAudioProcessorEditor::flashButton (juce::Button& button, float peakAlpha)
{
    flashOver (button, peakAlpha, 1);
}

void TolvarAudioProcessorEditor::flashSlot (int slot)
{
    flashOver (slot == 0 ? slotAButton : slotBButton, slotFlashAlpha, 2);
}

void TolvarAudioProcessorEditor::flashOver (juce::Button& button, float peakAlpha, int pulses)
{
    if (isClosing)
        return;

    if (auto* bar = dynamic_cast<BarButton*> (&button))
    {
        bool tl = true, tr = true, bl = true, br = true;
        bar->getRoundedCorners (tl, tr, bl, br);
        buttonFlashOverlay.setCornerRadius (bar->getCornerRadius());
        buttonFlashOverlay.setRoundedCorners (tl, tr, bl, br);
    }
    else
    {
        buttonFlashOverlay.setCornerRadius (12.0f);
        buttonFlashOverlay.setRoundedCorners (true, true, true, true);
    }

    // The one flash overlay moves into the parent of whatever it flashes over.
    auto* parent = button.getParentComponent() != nullptr ? button.getParentComponent() : &surface;
    if (buttonFlashOverlay.getParentComponent() != parent)
    {
        if (auto* old = buttonFlashOverlay.getParentComponent())
            old->removeChildComponent (&buttonFlashOverlay);
        parent->addAndMakeVisible (buttonFlashOverlay);
    }

    buttonFlashOverlay.setBounds (button.getBounds());
    buttonFlashOverlay.toFront (false);
    buttonFlashOverlay.flash (juce::jlimit (0.0f, 1.0f, peakAlpha), timing::buttonFlashRiseMs, timing::buttonFlashFallMs, pulses, false);

    if (auto* dialog = getOpenDialog())
        dialog->toFront (true);
}

void TolvarAudioProcessorEditor::flashPresetDisplay()
{
    if (isClosing)
        return;

    presetFlashOverlay.setBounds (presetDisplay.getBounds());
    presetFlashOverlay.toFront (false);
    presetFlashOverlay.flash (presetFlashAlpha, timing::presetFlashRiseMs, timing::presetFlashFallMs, 1, false);

    if (auto* dialog = getOpenDialog())
        dialog->toFront (true);
}
} // namespace tolvar
