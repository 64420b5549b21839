#pragma once

#include "core/TickDeadline.h"
#include "core/TolvarAudioProcessor.h"
#include "editor/ClickAwayOverlay.h"
#include "editor/ControlSpecs.h"
#include "editor/EditorCommands.h"
#include "editor/EditorLayout.h"
#include "editor/EditorTiming.h"
#include "editor/EditorZoom.h"
#include "editor/InstalledManual.h"
#include "editor/ParameterBinding.h"
#include "editor/MatchButton.h"
#include "editor/PresetList.h"
#include "editor/RefreshFlags.h"
#include "editor/SlotMirror.h"
#include "editor/UserEdits.h"
#include "editor/ZoomControl.h"
#include "widgets/BarButton.h"
#include "widgets/CommandNotice.h"
#include "widgets/EphemeralOverlay.h"
#include "widgets/HitboxButton.h"
#include "widgets/HoverHelp.h"
#include "widgets/InfoPanel.h"
#include "widgets/InteractiveSlider.h"
#include "widgets/LEDBar.h"
#include "widgets/LinearFader.h"
#include "widgets/MsDelayForPhaseControl.h"
#include "widgets/PanelTabs.h"
#include "widgets/OrvaneHitboxLNF.h"
#include "widgets/ScaledSurface.h"
#include "widgets/TransparentCalloutLaf_Global.h"
#include "widgets/ValueLabelFader.h"
#include "widgets/WidgetClock.h"
#include "widgets/ZoruLookAndFeel.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <map>
#include <memory>
#include <thread>
#include <vector>

namespace tolvar
{
class InfoKeyListener;

// The plug-in's window: an 896 x 528 surface drawn from the background art, carrying every control,
// the top bar, three pop-in panels, the meter and the flash overlays, shown at the user's zoom.
// Everything lives on the scaled surface and is laid out in its units; EditorZoom sets the scale.
//
// The class is one component but its code is split by concern:
//   EditorFrame.cpp      construction, teardown, painting, layout and stacking
//   EditorControls.cpp   knobs, faders and panel buttons and what they drive
//   EditorTopBar.cpp     top bar, links panel and every button click
//   EditorSlots.cpp      the A/B slot mirror and the preset name display
//   EditorPresets.cpp    the preset list, loading and stepping
//   EditorCallouts.cpp   the preset list call-out and the A/B state menu
//   EditorPresetFlows.cpp  saving and deleting presets
//   EditorCommands.cpp   keyboard commands and the side-panel switch
//   EditorRefresh.cpp    following the host and the processor; the overlays
//   EditorAccessibility.cpp  names for assistive technology and the keyboard focus order
//   EditorHelp.cpp       the hover help over every control and the notices of commands
// Everything runs on the message thread except parameterChanged and the parameter bindings'
// listeners, which only write atomics.
class TolvarAudioProcessorEditor : public juce::AudioProcessorEditor,
                                   public juce::Button::Listener,
                                   public juce::ChangeListener,
                                   public juce::ComponentListener,
                                   public juce::AudioProcessorValueTreeState::Listener,
                                   public juce::AsyncUpdater,
                                   private juce::Timer
{
public:
    explicit TolvarAudioProcessorEditor (TolvarAudioProcessor&);
    ~TolvarAudioProcessorEditor() override;

    //==============================================================================
    // Frame.
    void paint (juce::Graphics&) override;
    void resized() override;
    // The host's scale for the editor (its content scale), which multiplies with the zoom.
    void setScaleFactor (float newScale) override;
    void mouseDown (const juce::MouseEvent&) override;
    // Restores the stacking order of the pop-in elements: bypass dimming, side panel, call-outs,
    // click-away layer, links panel, dialog.
    void updateLayering();

    //==============================================================================
    // Controls.
    void refreshTrafoPolarityButtons();
    void refreshLimiterModeButton();
    void refreshTuningToggles();
    void refreshShortcutsButton();
    int limiterModeIndex() const;
    // OFF -> SAFE -> AGGRO -> OFF, as one host gesture.
    void stepLimiterMode();

    //==============================================================================
    // Top bar and links panel.
    void clickSlot (int slot);
    void clickPresetDisplay();
    void toggleLinksPanel();
    void dismissStateMenu();
    void resetNavigationHover();

    //==============================================================================
    // A/B slot mirror.
    void ensureSlotInfo (int slot);
    void refreshSlotFromProcessor (int slot);
    void recaptureBaseline (int slot);
    void updatePresetLabel();
    bool copyStateToClipboard (int slot);
    bool pasteStateFromClipboard (int slot);
    int activeSlot() const;
    const SlotMirror& getSlotMirror (int slot) const { return slotMirrors[(size_t) clampSlot (slot)]; }

    //==============================================================================
    // Preset list and loading.
    void refreshPresetList();
    juce::String defaultPresetKey() const;
    void loadPresetByKey (const juce::String& key);
    void stepPreset (int direction);
    const PresetList& getPresetList() const noexcept { return presetList; }

    //==============================================================================
    // Call-outs: the preset list and the A/B state menu.
    void showPresetCallout();
    void closePresetCallout();
    void releaseMenuHoverLocks();
    void showStateMenu (int slot, juce::Component& anchor);
    bool isPresetListOpen() const;
    juce::CallOutBox* getPresetCallout() const { return isPresetListOpen() ? presetCallout.getComponent() : nullptr; }
    juce::CallOutBox* getStateMenuCallout() const { return stateMenuCallout.getComponent(); }

    //==============================================================================
    // Saving and deleting presets.
    // Opens the save-name dialog with a suggested name, or with a name typed before.
    void promptSavePreset (const juce::String& typedName = {});
    void onSaveNameEntered (int answer, const juce::String& text);
    void savePresetNamed (const juce::String& safeName);
    void showSaveFailure (PresetSaveCode code, std::function<void()> afterClosed = {});
    void deleteCurrentPreset();
    // Deletes the user preset of the key the question was asked about.
    void deletePresetNow (const juce::String& key);
    juce::Component* getOpenDialog() const;

    //==============================================================================
    // Commands and panels. The advanced and the tuning panel share one place: at most one is open, and
    // "+" reads "-" exactly while one is.
    enum class SidePanel
    {
        none,
        advanced,
        tuning
    };
    void handleCommandMessage (int commandId) override;
    // Undo and redo on the active slot; the editor then shows what they restored.
    bool undo();
    bool redo();
    UserEdits& getEdits() noexcept { return edits; }
    void showSidePanel (SidePanel which);
    SidePanel openSidePanel() const;
    void toggleTuningPanel();

    //==============================================================================
    // Flashes.
    void flashButton (juce::Button& button, float peakAlpha);
    void flashSlot (int slot);
    void flashPresetDisplay();

    //==============================================================================
    // The message-thread side of parameter notifications, the bound controls' included; the
    // pick-up timer calls it, and so may tests.
    void pickUpParameterChanges();

    //==============================================================================
    // Zoom.
    EditorZoom& getZoom() noexcept { return zoom; }
    // What every control, panel, call-out and dialog is placed on.
    ScaledSurface& getSurface() noexcept { return surface; }
    void showZoomLevel();

    // Opens the maker's pages from the links panel; the default browser unless replaced.
    std::function<void (const juce::URL&)> launchLink = [] (const juce::URL& url) { url.launchInDefaultBrowser(); };
    // Where MANUAL looks for the manual installed with the plug-in before it opens the website's.
    ManualSearch manualSearch = ManualSearch::forThisProcess();

private:
    friend class InfoKeyListener;

    //==============================================================================
    void buttonClicked (juce::Button*) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void componentVisibilityChanged (juce::Component&) override;
    void componentBeingDeleted (juce::Component&) override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void handleAsyncUpdate() override;
    void timerCallback() override;
    void dialogHostOpened (OrvDialog::EmbeddedDialogHost&);
    void dialogHostClosing (OrvDialog::EmbeddedDialogHost&);

    // Construction steps.
    void layOutSurface();
    void addMainControls();
    void addPanels();
    void addPanelControls();
    void addTopBar();
    void addOverlaysAndMeter();
    void syncSlotsAtOpen();
    void addAccessibilityTitles();
    void addHoverHelp();
    void setUpKnob (InteractiveSlider& knob, juce::Component& parent, int specIndex);
    void bindKnob (InteractiveSlider& knob, const char* parameterId);
    void recordEditsOf (ParameterBinding& binding, juce::Component& control);
    void setUpFader (LinearFader& fader, juce::Label& label, const char* thumb, const char* parameterId,
                     std::unique_ptr<ValueLabelFader>& valueLabel);
    void setUpTuningKnobs();
    void styleTopBarButton (BarButton& button, int cornerSet, bool togglesOnClick);
    void stylePanelButton (BarButton& button, juce::Component& panel, bool togglesOnClick);
    void tearDown();

    // Clicks.
    bool isUserClick (juce::Button&) const;
    void clickPlus();
    void clickLink (const juce::URL& target);
    void clickShortcuts();
    void clickTuningToggle (std::atomic<bool>& setting, const juce::String& label);
    void switchSlot (int target);
    void showSlotActive();
    void showPlusState();
    void showLimiterModeNotice();

    // Following the processor.
    void resyncFromProcessor();
    void refreshMirror (int slot);
    void refreshTuningKnobs();
    void showBypass (bool bypassed);
    void flashOver (juce::Button& button, float peakAlpha, int pulses);
    void raiseSuppressWindow (int milliseconds);
    bool isSuppressingMirror() const;

    // Panels and call-outs.
    void fadePanelIn (juce::Component& panel);
    void fadePanelOut (juce::Component& panel, int milliseconds);
    void setNavigationHoverLock (bool locked);
    void closeCalloutNow (juce::Component::SafePointer<juce::CallOutBox>& callout);
    // True on the message thread; elsewhere posts the operation to run there while the editor lives.
    bool isOnMessageThreadElseDefer (void (TolvarAudioProcessorEditor::*operation)());

    juce::RangedAudioParameter* parameter (const char* id) const;

    //==============================================================================
    // Members, in construction order; destruction runs in reverse.
    ScaledSurface surface { layout::width, layout::height };
    EditorZoom zoom { *this, surface, UserSettings() };
    std::array<SlotMirror, 2> slotMirrors;
    // Parameter changes are not mirrored as edits until then (after a slot switch or preset load).
    TickDeadline suppressUntil { timing::presetLoadSuppressMs, WidgetClock::now() };
    TolvarAudioProcessor& processor;
    UserEdits edits { processor };
    ZoruLookAndFeel lookAndFeel;
    juce::Image background;
    PresetLibrary& library;
    PresetList presetList;
    bool presetListLoaded = false;
    std::map<juce::String, bool> sectionExpanded;
    RefreshFlags refresh;
    int openDialogCount = 0;
    juce::Component::SafePointer<juce::Component> openDialog;

    std::array<InteractiveSlider, controls::numKnobs> knobs;
    LinearFader lowDriveFader, hiDriveFader;
    std::array<InteractiveSlider, 6> tuningKnobs;
    InteractiveSlider mixKnob;

    juce::Component::SafePointer<juce::CallOutBox> presetCallout, stateMenuCallout;
    // A click on the preset display does not reopen the list until then (the click that closed it).
    TickDeadline reopenNotBefore { timing::presetListReopenBlockMs, WidgetClock::now() };
    std::unique_ptr<InfoKeyListener> keyListener;
    std::unique_ptr<TransparentCalloutLaf_Global> calloutLookAndFeel;
    std::unique_ptr<OrvaneHitboxLNF> hitboxLookAndFeel;
    bool isClosing = false;

    BarButton presetDisplay, previousButton, nextButton, slotAButton, slotBButton, plusButton, bypassButton;
    InfoPanel linksPanel;
    ZoomControl zoomControl;
    HitboxButton logoHitbox;
    ClickAwayOverlay clickAwayOverlay;
    InfoPanel advancedPanel, tuningPanel;
    PanelTabs advancedTabs, tuningTabs; // each side panel's way to the other
    BarButton manualButton, websiteButton, shortcutsButton, limiterModeButton, trafoButton, polarityButton;
    MsDelayForPhaseControl delayControl;
    BarButton resoOrderButton, v3Button, hqButton;

    std::vector<std::unique_ptr<SliderBinding>> sliderBindings;
    std::array<juce::Label, 8> knobLabels;
    std::array<juce::Label, 2> faderLabels;
    std::array<juce::Label, 3> advancedLabels;
    std::array<juce::Label, 6> tuningLabels;
    std::vector<std::unique_ptr<ButtonBinding>> buttonBindings;
    std::unique_ptr<ValueLabelFader> lowDriveValueLabel, hiDriveValueLabel;

    EphemeralOverlay bypassOverlay, presetFlashOverlay, buttonFlashOverlay;
    bool bypassShown = false;
    LEDBar meter;
    MatchButton matchButton;
    juce::Label versionLabel;
    HoverHelp hoverHelp;
    CommandNotice commandNotice;
    juce::ComponentAnimator animator;

    bool commandClickInProgress = false;
    const std::thread::id messageThread = std::this_thread::get_id(); // editors are made on it

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TolvarAudioProcessorEditor)
};
} // namespace tolvar
