// The top bar, the links panel and what every button click does.

#include "editor/TolvarAudioProcessorEditor.h"

#include "core/PluginInfo.h"
#include "editor/ColourSchemes.h"
#include "editor/EditorTiming.h"

namespace tolvar
{
namespace
{
// Strength of the flash a user's click gives a button, passed to flashButton().
constexpr float clickFlashAlpha = 0.4f;

// Which corners of a top-bar button are rounded; read only by styleTopBarButton().
enum CornerSet
{
    leftCorners,
    rightCorners,
    allCorners,
    noCorners
};
} // namespace

void TolvarAudioProcessorEditor::addPanels()
{
    // Panels start hidden and non-opaque, so their fades show what lies behind them.
    for (auto* panel : { &advancedPanel, &tuningPanel, &linksPanel })
    {
        panel->setOpaque (false);
        surface.addChildComponent (*panel);
    }

    // The overlay stays hidden until the links panel opens; its click closes that panel, but only
    // while no dialog is open and the editor is not closing.
    surface.addChildComponent (clickAwayOverlay);
    clickAwayOverlay.onClick = [this] {
        if (! isClosing && getOpenDialog() == nullptr && linksPanel.isVisible())
            toggleLinksPanel();
    };

    // The logo hitbox is an invisible button: all four colours are transparent, it never takes
    // keyboard focus, and it draws with its own look-and-feel held by the editor.
    surface.addAndMakeVisible (logoHitbox);
    logoHitbox.setButtonText ({});
    for (auto id : { juce::TextButton::buttonColourId, juce::TextButton::buttonOnColourId,
                     juce::TextButton::textColourOffId, juce::TextButton::textColourOnId })
        logoHitbox.setColour (id, juce::Colours::transparentBlack);
    logoHitbox.setWantsKeyboardFocus (false);
    logoHitbox.setMouseClickGrabsKeyboardFocus (false);
    hitboxLookAndFeel = std::make_unique<OrvaneHitboxLNF>();
    logoHitbox.setLookAndFeel (hitboxLookAndFeel.get());
    logoHitbox.onClick = [this] { toggleLinksPanel(); };
}

void TolvarAudioProcessorEditor::styleTopBarButton (BarButton& button, int cornerSet, bool togglesOnClick)
{
    // Every top-bar button reports to buttonClicked() through the editor as listener.
    surface.addAndMakeVisible (button);
    button.setShadedStyle();
    button.setDrawOutline (false);
    button.addListener (this);
    button.setClickingTogglesState (togglesOnClick);
    button.setCornerRadius (cornerSet == noCorners ? 0.0f : 12.0f);
    // leftCorners sets the first and third flags, rightCorners the second and fourth, allCorners
    // all four and noCorners none.
    button.setRoundedCorners (cornerSet == leftCorners || cornerSet == allCorners,
                              cornerSet == rightCorners || cornerSet == allCorners,
                              cornerSet == leftCorners || cornerSet == allCorners,
                              cornerSet == rightCorners || cornerSet == allCorners);
}

void TolvarAudioProcessorEditor::addTopBar()
{
    // "<", display and ">" form one segmented control; "A" and "B" another.
    styleTopBarButton (previousButton, leftCorners, false);
    styleTopBarButton (nextButton, rightCorners, false);
    styleTopBarButton (presetDisplay, noCorners, false);
    styleTopBarButton (slotAButton, leftCorners, false);
    styleTopBarButton (slotBButton, rightCorners, false);
    // Only "+" and BYP toggle on click; the other buttons change their look through code.
    styleTopBarButton (plusButton, allCorners, true);
    styleTopBarButton (bypassButton, allCorners, true);

    // The arrows never take keyboard focus, so clicking them leaves the keys with whatever had
    // focus.
    for (auto* arrow : { &previousButton, &nextButton })
    {
        arrow->setBrightText (true);
        arrow->setWantsKeyboardFocus (false);
        arrow->setMouseClickGrabsKeyboardFocus (false);
    }

    presetDisplay.setBrightText (true);
    presetDisplay.getProperties().set ("isPresetDisplay", true);
    presetDisplay.setTextJustification (juce::Justification::centred);

    // The slot buttons show the processor's active slot before any click.
    showSlotActive();
    // A right-click opens the state menu for that slot, anchored to its button.
    slotAButton.onRightClick = [this] (const juce::MouseEvent&) { showStateMenu (0, slotAButton); };
    slotBButton.onRightClick = [this] (const juce::MouseEvent&) { showStateMenu (1, slotBButton); };

    // "+" is handled here rather than in buttonClicked(), which skips it.
    plusButton.onClick = [this] { clickPlus(); };
}

//==============================================================================
bool TolvarAudioProcessorEditor::isUserClick (juce::Button& button) const
{
    // While a command is handled every click counts as the user's; otherwise only a BarButton that
    // reports a user click does.
    if (commandClickInProgress)
        return true;
    auto* bar = dynamic_cast<BarButton*> (&button);
    return bar != nullptr && bar->isHandlingUserClick();
}

void TolvarAudioProcessorEditor::buttonClicked (juce::Button* button)
{
    // Nothing acts once the editor is closing.
    if (isClosing || button == nullptr)
        return;

    // The display is handled before the flash, so it never flashes.
    if (button == &presetDisplay)
    {
        clickPresetDisplay();
        return;
    }

    // A parameter binding also "clicks" its button when the host changes the value: only the
    // user's own clicks and commands flash.
    if (isUserClick (*button))
        flashButton (*button, clickFlashAlpha);

    // Each remaining button is matched by address; a button not listed only flashes.
    if (button == &previousButton)
        stepPreset (-1);
    else if (button == &nextButton)
        stepPreset (+1);
    else if (button == &slotAButton)
        clickSlot (0);
    else if (button == &slotBButton)
        clickSlot (1);
    else if (button == &limiterModeButton)
        stepLimiterMode();
    else if (button == &resoOrderButton)
        clickTuningToggle (processor.settings.bassResoPostDrive, "RESO ORDER");
    else if (button == &v3Button)
        clickTuningToggle (processor.settings.v3Enabled, "V3");
    else if (button == &hqButton)
        clickTuningToggle (processor.settings.hq, "HQ");
    else if (button == &manualButton)
        clickLink (manualLink (manualSearch));
    else if (button == &websiteButton)
        clickLink (juce::URL (links::website));
    else if (button == &shortcutsButton)
        clickShortcuts();
    // "+" acts through its own click callback; BYP, TRAFO and polarity through their bindings.
}

//==============================================================================
void TolvarAudioProcessorEditor::clickSlot (int slot)
{
    // Raised here and again in switchSlot(), so a click and a command switch both mute mirroring
    // for the same span.
    raiseSuppressWindow (timing::slotSwitchSuppressMs);
    dismissStateMenu();
    switchSlot (slot);
}

void TolvarAudioProcessorEditor::switchSlot (int target)
{
    raiseSuppressWindow (timing::slotSwitchSuppressMs);
    // The processor switches only on a real change; the buttons and label are refreshed even when
    // the active slot is clicked again.
    if (target != activeSlot())
    {
        if (target == 0)
            processor.switchToSlotA();
        else
            processor.switchToSlotB();
    }
    showSlotActive();
    ensureSlotInfo (activeSlot());
    updatePresetLabel();
}

void TolvarAudioProcessorEditor::showSlotActive()
{
    const bool a = processor.isStateA();
    slotAButton.setActive (a);
    slotBButton.setActive (! a);
}

void TolvarAudioProcessorEditor::clickPresetDisplay()
{
    if (isClosing)
        return;

    const auto now = WidgetClock::now();
    // A click while the list is open closes it, and for presetListReopenBlockMs (220 ms) further
    // display clicks are ignored instead of reopening it.
    if (isPresetListOpen())
    {
        closePresetCallout();
        reopenNotBefore.extend (now, timing::presetListReopenBlockMs);
        return;
    }

    if (reopenNotBefore.isActive (now))
        return;

    showPresetCallout();
}

// "+" opens the advanced panel; as "-" it closes whichever side panel is open.
void TolvarAudioProcessorEditor::clickPlus()
{
    // With no side panel open this opens the advanced panel; with either one open it closes it.
    showSidePanel (openSidePanel() == SidePanel::none ? SidePanel::advanced : SidePanel::none);
}

void TolvarAudioProcessorEditor::showPlusState()
{
    const bool open = openSidePanel() != SidePanel::none;
    // Set without notification, so buttonClicked() is not called for it.
    plusButton.setToggleState (open, juce::dontSendNotification);
    plusButton.setButtonText (open ? "-" : "+");
}

void TolvarAudioProcessorEditor::clickLink (const juce::URL& target)
{
    // A browser that cannot be started changes nothing here.
    if (launchLink)
        launchLink (target);
}

void TolvarAudioProcessorEditor::clickShortcuts()
{
    // Flips the shared setting that InfoKeyListener checks before acting on plain-letter
    // shortcuts.
    processor.settings.uiShortcutsEnabled = ! processor.settings.uiShortcutsEnabled.load();
    refreshShortcutsButton();
}

//==============================================================================
void TolvarAudioProcessorEditor::toggleLinksPanel()
{
    // Any open state menu goes first, whichever way the panel moves.
    dismissStateMenu();

    if (linksPanel.isVisible())
    {
        // On close the overlay goes only after clickAwayFollowUpMs, and only if the editor still
        // exists, is not closing and the panel stayed hidden; reopening in between keeps it.
        fadePanelOut (linksPanel, timing::panelFadeOutMs);
        juce::Timer::callAfterDelay (timing::clickAwayFollowUpMs, [self = SafePointer<TolvarAudioProcessorEditor> (this)] {
            if (self != nullptr && ! self->isClosing && ! self->linksPanel.isVisible())
                self->clickAwayOverlay.setVisible (false);
        });
    }
    else
    {
        // On open the overlay is shown first, so a click outside the panel closes it.
        clickAwayOverlay.setVisible (true);
        showZoomLevel(); // the screen may offer other levels than when it last showed
        fadePanelIn (linksPanel);
    }

    updateLayering();
}

void TolvarAudioProcessorEditor::dismissStateMenu()
{
    // Off the message thread the call is posted to it and this one returns.
    if (! isOnMessageThreadElseDefer (&TolvarAudioProcessorEditor::dismissStateMenu))
        return;

    auto* menu = stateMenuCallout.getComponent();
    // Cleared before the menu is touched, so a nested call finds no menu to dismiss.
    stateMenuCallout = nullptr;
    if (menu == nullptr)
        return;

    // Stops any running fade without moving the menu to that fade's end position.
    animator.cancelAnimation (menu, false);
    menu->removeComponentListener (this);
    // The menu stops hearing the editor and taking clicks before it fades.
    menu->setInterceptsMouseClicks (false, false);

    // Leaving the modal state deletes the call-out; a proxy picture of it fades out in its place,
    // so clicks elsewhere work at once.
    animator.fadeOut (menu, isClosing ? 0 : timing::stateMenuFadeOutMs);
    // The look-and-feel is detached before leaving the modal state deletes the call-out.
    menu->setLookAndFeel (nullptr);
    menu->exitModalState (0);
}

bool TolvarAudioProcessorEditor::isOnMessageThreadElseDefer (void (TolvarAudioProcessorEditor::*operation)())
{
    auto* manager = juce::MessageManager::getInstanceWithoutCreating();
    // Without a message manager nothing is posted and false is returned.
    if (manager == nullptr)
        return false;
    if (manager->isThisTheMessageThread())
        return true;

    // While closing nothing is posted; the SafePointer skips the call if the editor is gone before
    // it runs.
    if (! isClosing)
        juce::MessageManager::callAsync ([self = SafePointer<TolvarAudioProcessorEditor> (this), operation] {
            if (auto* editor = self.getComponent())
                (editor->*operation)();
        });
    return false;
}

void TolvarAudioProcessorEditor::resetNavigationHover()
{
    const auto mouse = juce::Desktop::getMousePosition();
    // Only buttons not under the mouse lose their hover; the one under it keeps it.
    for (auto* button : { &previousButton, &presetDisplay, &nextButton })
        if (! button->getScreenBounds().contains (mouse))
            button->animateHover (false);
}

//==============================================================================
void TolvarAudioProcessorEditor::fadePanelIn (juce::Component& panel)
{
    // Raised above its siblings without taking keyboard focus.
    panel.toFront (false);
    animator.fadeIn (&panel, timing::panelFadeInMs);
}

void TolvarAudioProcessorEditor::fadePanelOut (juce::Component& panel, int milliseconds)
{
    animator.fadeOut (&panel, milliseconds);
}
} // namespace tolvar
