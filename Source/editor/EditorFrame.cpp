// Construction, teardown, painting, layout and stacking of the editor.

#include "editor/TolvarAudioProcessorEditor.h"

#include "editor/EditorLayout.h"
#include "editor/EditorTiming.h"
#include "editor/InfoKeyListener.h"
#include "widgets/EmbeddedFonts.h"
#include "widgets/EmbeddedImages.h"
#include "widgets/EmbeddedDialogHost.h"

namespace tolvar
{
namespace
{
// The Montserrat Medium font used by most buttons, displays and tabs built in the constructor.
juce::Font medium (float height)
{
    return makeFont (EmbeddedFace::MontserratMedium, height);
}
} // namespace

// The order of steps matters. The controls are built before the refresh calls set their text and
// schemes, the bypass overlay is set before the first layering pass, and the listeners are added
// once every control exists. Layout and zoom come next, and the timer starts last, so the first
// pickUpParameterChanges finds everything built. The tab rows start on index 0 and 1, one for each
// panel.
TolvarAudioProcessorEditor::TolvarAudioProcessorEditor (TolvarAudioProcessor& p)
    : juce::AudioProcessorEditor (p),
      processor (p),
      library (p.library),
      presetDisplay ("Default", medium (17.0f)),
      previousButton ("<", medium (18.0f)),
      nextButton (">", medium (18.0f)),
      slotAButton ("A", medium (18.0f)),
      slotBButton ("B", medium (18.0f)),
      plusButton ("+", medium (23.0f)),
      bypassButton ("BYP", medium (18.0f)),
      advancedTabs ({ "ADVANCED", "TUNING" }, 0, medium (14.0f)),
      tuningTabs ({ "ADVANCED", "TUNING" }, 1, medium (14.0f)),
      manualButton ("MANUAL", medium (15.0f)),
      websiteButton ("WEBSITE", medium (15.0f)),
      shortcutsButton ("SHORTCUTS", medium (15.0f)),
      limiterModeButton ("SAFE", medium (15.0f)),
      trafoButton ("TRAFO", medium (15.0f)),
      polarityButton ("PH 0", medium (15.0f)),
      resoOrderButton ("RESO AFTER", medium (15.0f)),
      v3Button ("V3", medium (15.0f)),
      hqButton ("HQ", medium (15.0f)),
      meter (p.meters, [&p] { return p.getTotalNumOutputChannels(); }),
      matchButton (p.settings.match, p.meters.matchGainDb, medium (15.0f))
{
    setLookAndFeel (&lookAndFeel);
    addAndMakeVisible (surface);
    surface.onDialogOpened = [this] (OrvDialog::EmbeddedDialogHost& host) { dialogHostOpened (host); };
    surface.onDialogClosing = [this] (OrvDialog::EmbeddedDialogHost& host) { dialogHostClosing (host); };
    // Kept in a unique_ptr so tearDown can release it once the callouts that use it are gone.
    calloutLookAndFeel = std::make_unique<TransparentCalloutLaf_Global>();
    processor.addChangeListener (this);
    background = embeddedImage ("BACKGROUND_png");

    addMainControls();
    addPanels();
    addPanelControls();
    addTopBar();

    refreshShortcutsButton();
    refreshTuningToggles();
    // Unlike trafo and polarity, the bypass binding gets no recordEditsOf, so its edits open no
    // undo step through it.
    if (auto* bypass = parameter (ids::bypassOn))
        buttonBindings.push_back (std::make_unique<ButtonBinding> (*bypass, bypassButton));

    addOverlaysAndMeter();
    syncSlotsAtOpen();

    // Shown means a normalised value above 0.5. The overlay starts at alpha 0.8 when shown and 0
    // when not.
    bypassShown = parameter (ids::bypassOn) != nullptr && parameter (ids::bypassOn)->getValue() > 0.5f;
    bypassOverlay.setAlpha (bypassShown ? 0.8f : 0.0f);
    bypassOverlay.setVisible (bypassShown);
    updateLayering(); // opened bypassed, the dimming lies over the meter as when bypass is switched on

    refreshLimiterModeButton();
    refreshTrafoPolarityButtons();

    keyListener = std::make_unique<InfoKeyListener> (*this);
    addKeyListener (keyListener.get());

    for (int slot = 0; slot < 2; ++slot)
        refreshMirror (slot);
    ensureSlotInfo (0);
    ensureSlotInfo (1);

    // These are the same lists tearDown uses to remove the listeners.
    for (auto* id : ids::trackedIds)
        processor.parameters.addParameterListener (id, this);
    processor.parameters.addParameterListener (ids::bypassOn, this);

    addAccessibilityTitles();
    addHoverHelp();
    setWantsKeyboardFocus (true);
    // The true makes the editor receive mouse events from every child, which is why mouseDown sees
    // clicks anywhere.
    addMouseListener (this, true);
    layOutSurface();
    // The callback is set before the remembered level is opened, and showZoomLevel is then called
    // directly as well, so the zoom control shows the level even when opening changes nothing.
    zoom.onLevelChanged = [this] { showZoomLevel(); };
    zoom.openAtRememberedLevel();
    showZoomLevel();
    startTimer (timing::parameterPickUpMs);
}

TolvarAudioProcessorEditor::~TolvarAudioProcessorEditor()
{
    tearDown();
}

// isClosing is set first, so commands and clicks that still arrive do nothing. Callbacks and
// listeners are cleared or removed before the members they reach are gone. The bindings are
// destroyed before the knobs' inline edits are cancelled.
void TolvarAudioProcessorEditor::tearDown()
{
    isClosing = true;
    stopTimer();
    zoom.onLevelChanged = nullptr;
    zoomControl.onStep = nullptr;
    surface.onDialogOpened = nullptr;
    surface.onDialogClosing = nullptr;
    hoverHelp.isBlocked = nullptr;
    hoverHelp.hide();

    // Only this editor's animations: the desktop animator is shared by every instance in the process.
    animator.cancelAllAnimations (true);
    // Passing true moves each callout to the end state of its animation.
    for (auto* callout : { presetCallout.getComponent(), stateMenuCallout.getComponent() })
        if (callout != nullptr)
            juce::Desktop::getInstance().getAnimator().cancelAnimation (callout, true);

    // A pending asynchronous update would otherwise run after teardown.
    cancelPendingUpdate();

    clickAwayOverlay.onClick = nullptr;
    logoHitbox.onClick = nullptr;
    plusButton.onClick = nullptr;
    advancedTabs.onSelect = nullptr;
    tuningTabs.onSelect = nullptr;
    slotAButton.onRightClick = nullptr;
    slotBButton.onRightClick = nullptr;
    for (auto& knob : tuningKnobs)
        knob.onValueChange = nullptr;
    for (auto* button : { &presetDisplay, &previousButton, &nextButton, &slotAButton, &slotBButton, &plusButton,
                          &bypassButton, &manualButton, &websiteButton, &shortcutsButton, &limiterModeButton,
                          &trafoButton, &polarityButton, &resoOrderButton, &v3Button, &hqButton })
        button->removeListener (this);

    // Destroying the bindings is what detaches the sliders and buttons from their parameters.
    sliderBindings.clear();
    buttonBindings.clear();

    for (auto& knob : knobs)
        knob.cancelInlineEdit();
    for (auto& knob : tuningKnobs)
        knob.cancelInlineEdit();
    mixKnob.cancelInlineEdit();

    processor.removeChangeListener (this);
    for (auto* id : ids::trackedIds)
        processor.parameters.removeParameterListener (id, this);
    processor.parameters.removeParameterListener (ids::bypassOn, this);

    removeMouseListener (this);
    removeKeyListener (&hoverHelp);
    removeKeyListener (keyListener.get());
    keyListener.reset();

    // A dialog still open answers nothing: whoever would receive its answer is going away.
    if (auto* dialog = openDialog.getComponent())
        delete dialog;

    // The listener is removed first, so closing the callout sends the editor no notice.
    if (auto* callout = presetCallout.getComponent())
        callout->removeComponentListener (this);
    closeCalloutNow (presetCallout);
    dismissStateMenu();

    // The look-and-feels are released last, after the components that draw with them have been
    // closed or detached.
    calloutLookAndFeel.reset();
    logoHitbox.setLookAndFeel (nullptr);
    hitboxLookAndFeel.reset();
    setLookAndFeel (nullptr);
}

//==============================================================================
void TolvarAudioProcessorEditor::paint (juce::Graphics& g)
{
    // The picture is twice the layout's size: drawn over the whole window at any zoom, never cropped,
    // and from its full resolution whenever the window is larger than the layout.
    if (background.isValid())
        g.drawImage (background, getLocalBounds().toFloat(), juce::RectanglePlacement::fillDestination);
}

// The window's size follows the zoom; a size set by anyone else goes to the zoom to answer.
void TolvarAudioProcessorEditor::resized()
{
    // The zoom decides the window's size: it keeps its own size or answers a size set from
    // outside.
    zoom.editorResized();
}

void TolvarAudioProcessorEditor::setScaleFactor (float newScale)
{
    // The zoom learns the host's scale before the base class applies it.
    zoom.setHostScale (newScale);
    juce::AudioProcessorEditor::setScaleFactor (newScale);
}

// One timer does two jobs: picking up parameter changes and advancing the zoom by the widget
// clock.
void TolvarAudioProcessorEditor::timerCallback()
{
    pickUpParameterChanges();
    zoom.tick (WidgetClock::now());
}

void TolvarAudioProcessorEditor::showZoomLevel()
{
    const auto level = zoom.level();
    // The minus button is enabled above zoom::smallest, and the plus button below the largest
    // level offered.
    zoomControl.show (level, level > zoom::smallest, level < zoom.largestOffered());
}

// The surface never changes size: everything on it is placed once, in layout units.
void TolvarAudioProcessorEditor::layOutSurface()
{
    using namespace layout;
    const auto bar = topBar (width);
    previousButton.setBounds (bar.previous);
    bypassButton.setBounds (bar.bypass);
    plusButton.setBounds (bar.plus);
    slotBButton.setBounds (bar.slotB);
    slotAButton.setBounds (bar.slotA);
    nextButton.setBounds (bar.next);
    presetDisplay.setBounds (bar.presetDisplay);

    for (size_t i = 0; i < std::size (controls::mainKnobs); ++i)
    {
        const auto& spec = controls::mainKnobs[i];
        auto& knob = knobs[(size_t) spec.knob];
        knob.setBounds (spec.bounds);
        // Each caption is placed from its knob's bounds, so the knob must be placed first.
        knobLabels[i].setBounds (knobLabel (knob.getBounds()));
    }

    lowDriveFader.setBounds (layout::lowDriveFader);
    hiDriveFader.setBounds (layout::hiDriveFader);
    faderLabels[0].setBounds (faderLabel (lowDriveFader.getBounds()));
    faderLabels[1].setBounds (faderLabel (hiDriveFader.getBounds()));

    meter.setBounds (layout::meter);
    matchButton.setBounds (layout::matchButton);
    logoHitbox.setBounds (layout::logoHitbox);
    linksPanel.setBounds (layout::linksPanel);
    advancedPanel.setBounds (layout::advancedPanel);
    tuningPanel.setBounds (layout::tuningPanel);
    // The click-away overlay covers the whole surface, so a click anywhere off an open callout or
    // menu lands on it.
    clickAwayOverlay.setBounds (surface.getLocalBounds());
    bypassOverlay.setBounds (layout::bypassOverlay (width, height));

    zoomControl.setBounds (layout::zoomControl);
    manualButton.setBounds (layout::manualButton);
    websiteButton.setBounds (layout::websiteButton);
    shortcutsButton.setBounds (layout::shortcutsButton);

    advancedTabs.setBounds (layout::panelTabs);
    // Both tab rows share the same bounds; each sits on its own panel.
    tuningTabs.setBounds (layout::panelTabs);
    limiterModeButton.setBounds (layout::limiterModeButton);
    trafoButton.setBounds (layout::trafoButton);
    polarityButton.setBounds (layout::polarityButton);
    delayControl.setBounds (layout::delayControl);
    knobs[controls::input].setBounds (inputKnob);
    knobs[controls::headroom].setBounds (headroomKnob);
    mixKnob.setBounds (layout::mixKnob);
    advancedLabels[0].setBounds (inputLabel);
    advancedLabels[1].setBounds (headroomLabel);
    advancedLabels[2].setBounds (mixLabel);
    versionLabel.setBounds (layout::versionLabel);

    resoOrderButton.setBounds (layout::resoOrderButton);
    v3Button.setBounds (layout::v3Button);
    hqButton.setBounds (layout::hqButton);
    for (int i = 0; i < (int) tuningKnobs.size(); ++i)
    {
        tuningKnobs[(size_t) i].setBounds (tuningKnob (i));
        tuningLabels[(size_t) i].setBounds (tuningLabel (i));
    }
}

// Each toFront lifts a visible component above those lifted before it, so the order of the calls
// is the stacking order, from the bypass dimming at the bottom to an open dialog at the top. Only
// the callouts and the dialog take focus as they come forward.
void TolvarAudioProcessorEditor::updateLayering()
{
    if (bypassOverlay.isVisible())
        bypassOverlay.toFront (false);
    if (advancedPanel.isVisible())
        advancedPanel.toFront (false);
    if (tuningPanel.isVisible())
        tuningPanel.toFront (false);
    if (auto* callout = presetCallout.getComponent())
        callout->toFront (true);
    if (auto* callout = stateMenuCallout.getComponent())
        callout->toFront (true);
    if (clickAwayOverlay.isVisible())
        clickAwayOverlay.toFront (false);
    if (linksPanel.isVisible())
    {
        linksPanel.toFront (false);
        // The click-away overlay sits directly behind the links panel, so clicks on the panel
        // reach it and clicks elsewhere land on the overlay.
        if (clickAwayOverlay.isVisible())
            clickAwayOverlay.toBehind (&linksPanel);
    }
    if (hoverHelp.isVisible())
        hoverHelp.toFront (false);
    if (commandNotice.isVisible())
        commandNotice.toFront (false);
    if (auto* dialog = getOpenDialog())
        dialog->toFront (true);
}

// Also called for clicks on every child (the editor listens to them all). Keys reach the shortcuts
// only through a focused component of the editor, so a click that left the focus outside the
// editor (on the background, a caption, or a button that takes no focus) gives it to the editor.
// Whatever inside the editor has the focus, a text field above all, keeps it.
void TolvarAudioProcessorEditor::mouseDown (const juce::MouseEvent&)
{
    // Takes the focus only when nothing inside the editor holds it, and never while closing or
    // hidden.
    if (! isClosing && isShowing() && ! hasKeyboardFocus (true))
        grabKeyboardFocus();
}

//==============================================================================
juce::Component* TolvarAudioProcessorEditor::getOpenDialog() const
{
    // Counts as open only while the count is above zero and the host still exists.
    return openDialogCount > 0 ? openDialog.getComponent() : nullptr;
}

void TolvarAudioProcessorEditor::dialogHostOpened (OrvDialog::EmbeddedDialogHost& host)
{
    ++openDialogCount;
    openDialog = &host;
    updateLayering();
}

void TolvarAudioProcessorEditor::dialogHostClosing (OrvDialog::EmbeddedDialogHost& host)
{
    // Only the recorded host's closing clears the state, and it resets the count to zero. A
    // different host closing changes neither.
    if (openDialog.getComponent() == &host)
    {
        openDialog = nullptr;
        openDialogCount = 0;
    }
}

juce::RangedAudioParameter* TolvarAudioProcessorEditor::parameter (const char* id) const
{
    // Returns null for an ID the processor doesn't know, which is why every caller checks the
    // result.
    return processor.parameters.getParameter (id);
}
} // namespace tolvar
