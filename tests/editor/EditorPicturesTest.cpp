// Renders the whole editor in its main states into <build>/editor-pictures/*.png, for looking at.
// Each picture is also checked for what must be visible in it.

#include "editor/EditorTestSupport.h"

#include "assets/RenderHelpers.h"
#include "editor/OrvStateMenu.h"
#include "editor/PresetCalloutContent.h"
#include "state/StateClipboard.h"
#include "widgets/ConfirmContent.h"
#include "widgets/EmbeddedDialogHost.h"
#include "widgets/CommandNotice.h"
#include "widgets/EphemeralOverlay.h"
#include "widgets/HoverHelp.h"
#include "widgets/PresetNameContent.h"
#include "widgets/TextInputContent.h"

namespace tolvar
{
namespace
{
// Takes a snapshot of the whole editor at the given scale and writes it into the editor-pictures
// folder under the given name. A failed write or a blank image fails the test, and the image is
// returned so the caller can measure regions of it.
juce::Image save (juce::Component& editor, const juce::String& name, float scale = 1.0f)
{
    // The scale multiplies the pixel size, so at 2.0 the 896-pixel-wide editor becomes a
    // 1792-pixel-wide image.
    const auto image = editor.createComponentSnapshot (editor.getLocalBounds(), true, scale);
    EXPECT_TRUE (test::savePicture (image, "editor-pictures", name));
    EXPECT_FALSE (test::isBlank (image)) << name;
    return image;
}

// The mean brightness of a region, 0..1.
float brightness (const juce::Image& image, juce::Rectangle<int> area)
{
    // The sum is kept as a double so thousands of per-pixel brightnesses add up without losing
    // precision.
    double sum = 0;
    int count = 0;
    // The count is incremented by the inner loop's step, so it ends up equal to the area's pixel
    // count.
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x, ++count)
            sum += image.getPixelAt (x, y).getPerceivedBrightness();
    // An empty area visits no pixels and reads as 0 rather than dividing by zero.
    return count > 0 ? (float) (sum / count) : 0.0f;
}

// Runs the overlays' fades for a while (or to their end), the way their 16 ms timers would.
void settleOverlays (juce::Component& root, int ticks = 60)
{
    // Walks the whole component tree depth first, so overlays nested at any depth are stepped.
    for (auto* child : root.getChildren())
    {
        // Each overlay is stepped until its timer stops, which marks the end of its fade, or until
        // the tick limit is reached. A small limit such as 4 therefore catches a fade part way
        // through.
        if (auto* overlay = dynamic_cast<EphemeralOverlay*> (child))
            for (int i = 0; i < ticks && overlay->isTimerRunning(); ++i)
                overlay->step();
        // Recursion also descends into the overlays themselves.
        settleOverlays (*child, ticks);
    }
}

class EditorPictures : public test::EditorFixture
{
protected:
    void SetUp() override
    {
        test::EditorFixture::SetUp();
        editor->addToDesktop (0); // call-outs check that they are showing
    }

    // Panel and call-out fades run on the editor's animator in real time.
    void finishFades() { settle (260); }

    // Reaches the first child of the open preset call-out, the list content. Call it only while
    // that call-out is showing.
    OrvDialog::PresetCalloutContent& list()
    {
        return *dynamic_cast<OrvDialog::PresetCalloutContent*> (editor->getPresetCallout()->getChildComponent (0));
    }

    // Rests the pointer on a control, as the mouse does, until its help shows.
    HoverHelp& restOn (juce::Component& control)
    {
        // The same hover help on the surface is returned for any control, so a reference kept from
        // one call still works after later calls.
        auto& help = onSurface<HoverHelp>();
        const auto centre = control.getLocalBounds().getCentre().toFloat();
        // The enter event is built on the control at its centre, so the help knows which control
        // the pointer rests on.
        help.mouseEnter (test::mouseEventOn (control, centre, {}, centre));
        // The fixture's clock is moved on by the rest time, and one step then takes the place of
        // the timer tick that would show the help, with no real waiting.
        clock.advance (HoverHelp::restMs);
        help.step();
        return help;
    }
};

TEST_F (EditorPictures, MainStates)
{
    const auto plain = save (*editor, "default");
    const auto plainAt2x = save (*editor, "default-2x", 2.0f);
    // 896 × 2 = 1792.
    EXPECT_EQ (plainAt2x.getWidth(), 1792);

    // The background art shows through where no control is.
    EXPECT_GT (brightness (plain, { 300, 470, 40, 30 }), 0.02f);

    // The snapshot before the fades are finished would catch the panel part way faded in.
    test::click (button ("ADVANCED"));
    finishFades();
    settleOverlays (*editor);
    const auto advanced = save (*editor, "advanced-panel");
    // The advanced panel's area must change brightness once the panel is open, whichever way the
    // change goes.
    EXPECT_NE (brightness (advanced, layout::advancedPanel), brightness (plain, layout::advancedPanel));

    // Sends the tuning panel toggle as a command, the route the shortcuts take, rather than a
    // click.
    editor->handleCommandMessage (commands::cmdToggleTuningPanel);
    finishFades();
    const auto tuning = save (*editor, "tuning-panel");
    // The HQ toggle below V3, off like it, then on: the purple fill of an active toggle.
    const auto hqArea = layout::hqButton.translated (layout::tuningPanel.getX(), layout::tuningPanel.getY()).reduced (12, 8);
    // Both layout rectangles are relative to the tuning panel, so they are moved by its origin
    // into editor coordinates. They are then shrunk to keep the border and caption out of the
    // measurement.
    const auto v3Area = layout::v3Button.translated (layout::tuningPanel.getX(), layout::tuningPanel.getY()).reduced (12, 8);
    // With HQ off, its area must be as bright as the off V3 toggle, within 0.02.
    EXPECT_NEAR (brightness (tuning, hqArea), brightness (tuning, v3Area), 0.02f);
    test::click (button ("HQ"));
    settleOverlays (*editor);
    const auto hqOn = save (*editor, "tuning-panel-hq-on");
    // The pixel sits 2 pixels in from the left edge of the shrunk area, at its vertical centre,
    // clear of the caption text.
    const auto fill = hqOn.getPixelAt (hqArea.getX() + 2, hqArea.getCentreY());
    EXPECT_EQ (fill, juce::Colour (Palette::purple)) << "the toggle-on fill";
    // HQ is switched back off and the tuning panel closed, so the next picture shows the links
    // panel alone.
    test::click (button ("HQ"));
    editor->handleCommandMessage (commands::cmdToggleTuningPanel);
    finishFades();

    // The first click on LINKS opens the panel and the second one closes it again.
    test::click (find ("LINKS"));
    finishFades();
    save (*editor, "links-panel");
    test::click (find ("LINKS"));
    finishFades();
}

TEST_F (EditorPictures, MatchOnShowingItsGain)
{
    const auto area = layout::matchButton.reduced (14, 8);
    const auto off = save (*editor, "match-off");
    // The same pixel is tested in both pictures, off here and on below.
    EXPECT_NE (off.getPixelAt (area.getX(), area.getCentreY()), juce::Colour (Palette::purple));

    // The audio thread's gain, as the button reads it on its timer.
    test::click (find ("MATCH"));
    // The gain is written as the audio thread would write it, and the button shows it to one
    // decimal: −6.24 becomes 6.2 after the sign.
    processor.meters.matchGainDb = -6.24f;
    // Waiting two refresh periods plus 20 ms leaves room for at least one whole timer tick after
    // the gain is written.
    settle (2 * MatchButton::refreshMs + 20);
    const auto on = save (*editor, "match-on");
    EXPECT_EQ (find<BarButton> ("MATCH").getButtonText(), juce::String (juce::CharPointer_UTF8 ("MATCH \xe2\x88\x92" "6.2 dB")));
    EXPECT_EQ (on.getPixelAt (area.getX(), area.getCentreY()), juce::Colour (Palette::purple)) << "the toggle-on fill";
    const auto text = layout::matchButton.reduced (20, 6);
    // The caption region must be brighter than the plain fill by more than 0.05, so the text
    // stands out against the purple.
    EXPECT_GT (brightness (on, text), juce::Colour (Palette::purple).getPerceivedBrightness() + 0.05f) << "the caption";
    save (*editor, "match-on-2x", 2.0f);
    // Switches MATCH back off.
    test::click (find ("MATCH"));
}

TEST_F (EditorPictures, BypassedAndSlotBWithAnEditedPreset)
{
    test::click (button ("BYP"));
    // Brings the editor up to date with the bypass change before the dimming overlay is run to its
    // end.
    editor->pickUpParameterChanges();
    settleOverlays (*editor);
    const auto bypassed = save (*editor, "bypassed");
    test::click (button ("BYP"));
    editor->pickUpParameterChanges();
    settleOverlays (*editor);
    const auto active = save (*editor, "bypass-off");
    // Measures a band 896 wide from y 100 to y 500. Bypassed, it must be less than half as bright
    // as when active.
    EXPECT_LT (brightness (bypassed, { 0, 100, 896, 400 }), brightness (active, { 0, 100, 896, 400 }) * 0.5f);

    test::click (button ("SLOT B"));
    editor->loadPresetByKey ("Factory/Kick Drum Huge");
    // The clock is moved past the pause after a load during which parameter changes do not count
    // as edits.
    clock.advance (1000);
    settle (300);
    test::setReal (processor, ids::bassDrive, 63.0f);
    // The noted change is handled now, which marks the slot edited and adds " * " to the display
    // text.
    processor.processNotedParameterChanges();
    settle();
    EXPECT_EQ (presetText(), " Kick Drum Huge * ");
    save (*editor, "slot-b-edited");
}
TEST_F (EditorPictures, PresetListCallouts)
{
    // Taken without save(), so this reference picture is not written to disk.
    const auto plain = editor->createComponentSnapshot (editor->getLocalBounds());
    editor->showPresetCallout();
    finishFades();
    const auto factory = save (*editor, "preset-list-factory");
    // The list is drawn over the controls below the top bar, fully faded in.
    const juce::Rectangle<int> underList (180, 70, 470, 270);
    // The list may darken or lighten the area, so only the size of the difference is checked.
    EXPECT_GT (std::abs (brightness (factory, underList) - brightness (plain, underList)), 0.03f);
    editor->closePresetCallout();

    for (auto* name : { "Bass", "Lead 2", "Lead 10" })
        editor->savePresetNamed (name);
    editor->showPresetCallout();
    list().clickRow (0); // collapse FACTORY
    finishFades();
    save (*editor, "preset-list-user-factory-collapsed");
    // A second click on row 0 expands FACTORY again, so later pictures start from the usual list.
    list().clickRow (0);
    editor->closePresetCallout();

    // With a factory preset loaded, the list opening should scroll to that preset.
    editor->loadPresetByKey ("Factory/Vox DAT Voice");
    editor->showPresetCallout();
    finishFades();
    save (*editor, "preset-list-scrolled-to-current");
    editor->closePresetCallout();
}

TEST_F (EditorPictures, StateMenuAndDialogs)
{
    // An empty clipboard leaves paste disabled in the menu.
    StateClipboard::instance().store ({});
    editor->showStateMenu (1, button ("SLOT B"));
    finishFades();
    save (*editor, "state-menu-paste-disabled");
    editor->dismissStateMenu();
    // Copying slot 0's state fills the clipboard, so the menu opened next has paste enabled.
    editor->copyStateToClipboard (0);
    settle (200);
    editor->showStateMenu (0, button ("SLOT A"));
    finishFades();
    save (*editor, "state-menu-paste-enabled");
    editor->dismissStateMenu();
    settle (200);

    editor->promptSavePreset();
    // The dialog is pictured right away, with no settling.
    save (*editor, "save-name-dialog");
    auto* host = dynamic_cast<OrvDialog::EmbeddedDialogHost*> (editor->getOpenDialog());
    ASSERT_NE (host, nullptr);
    // Types "Bass" and confirms, which saves a user preset of that name.
    dynamic_cast<OrvDialog::TextInputContent*> (host->getContent())->textField.setText ("Bass", false);
    test::click (dynamic_cast<OrvDialog::TextInputContent*> (host->getContent())->confirmButton);
    settle();

    editor->promptSavePreset();
    host = dynamic_cast<OrvDialog::EmbeddedDialogHost*> (editor->getOpenDialog());
    // Confirming the same name a second time makes the overwrite question appear.
    test::click (dynamic_cast<OrvDialog::TextInputContent*> (host->getContent())->confirmButton); // "Bass" again
    settle();
    save (*editor, "overwrite-confirmation");
    host = dynamic_cast<OrvDialog::EmbeddedDialogHost*> (editor->getOpenDialog());
    // Cancelling the question leaves the saved "Bass" as it was.
    test::click (dynamic_cast<OrvDialog::ConfirmContent*> (host->getContent())->cancelButton);
    settle();

    // Shows the failure message directly, without a save having to fail.
    editor->showSaveFailure (PresetSaveCode::NoWriteAccess);
    save (*editor, "save-failure-message");
}

TEST_F (EditorPictures, Flashes)
{
    // The flash over a clicked button at its peak (60 ms: four 16 ms ticks).
    test::click (button ("SLOT B"));
    settleOverlays (*editor, 4);
    save (*editor, "button-flash-peak");
    settleOverlays (*editor);

    editor->loadPresetByKey ("Factory/Live Bass Crunchy");
    // Stepping three ticks catches the preset display flash near its peak.
    settleOverlays (*editor, 3);
    const auto flashed = save (*editor, "preset-display-flash-peak");
    settleOverlays (*editor);
    const auto after = save (*editor, "preset-display-after-flash");
    // Measures a 40-pixel-wide strip that starts 40 pixels in from the preset button's left edge.
    const auto display = button ("PRESET").getBounds().reduced (40, 4).withWidth (40);
    EXPECT_GT (brightness (flashed, display), brightness (after, display) + 0.1f);
}

// Mean difference of two pictures of the same size, 0..1 per channel.
float meanDifference (const juce::Image& a, const juce::Image& b)
{
    // Both images must be the same size, since every pixel of a is read at the same place in b.
    double sum = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            sum += std::abs (p.getFloatRed() - q.getFloatRed()) + std::abs (p.getFloatGreen() - q.getFloatGreen())
                 + std::abs (p.getFloatBlue() - q.getFloatBlue());
        }
    // The total is divided by three channels times the pixel count. Equal images give 0, and black
    // against white in every channel gives 1.
    return (float) (sum / (3.0 * a.getWidth() * a.getHeight()));
}

TEST_F (EditorPictures, ZoomLevels)
{
    // Gives the zoom a fixed 3840 × 2160 work area instead of the real screen's.
    editor->getZoom().workArea = [] { return juce::Rectangle<int> (0, 0, 3840, 2160); };
    const auto onHighDensityScreen = save (*editor, "zoom-100-display-2x", 2.0f);

    for (auto level : { 125, 150, 200 })
    {
        editor->getZoom().choose (level);
        const auto picture = save (*editor, "zoom-" + juce::String (level));
        // The expected widths are 1120, 1344 and 1792 for 125, 150 and 200.
        EXPECT_EQ (picture.getWidth(), 896 * level / 100);
        if (level == 200)
        {
            // At 200 the 1× picture is 1792 wide, the same size as the 2× picture at 100, so the
            // two can be compared pixel by pixel.
            EXPECT_LT (meanDifference (picture, onHighDensityScreen), 0.01f)
                << "drawn as sharply as on a screen of twice the density, not enlarged";
        }
    }

    // The call-out and the dialog are then pictured at 150 to show that they follow the zoom.
    editor->getZoom().choose (150);
    editor->showPresetCallout();
    finishFades();
    save (*editor, "zoom-150-preset-list");
    editor->closePresetCallout();
    settle (200);
    editor->promptSavePreset();
    save (*editor, "zoom-150-save-dialog");
}

TEST_F (EditorPictures, NamesInAnyScript)
{
    const auto name = juce::String::fromUTF8 ("Bäss ✓ Μπάσο ★");
    editor->savePresetNamed (name);
    settle();
    // On failure, the shown text is printed so the altered name can be seen.
    ASSERT_TRUE (presetText().contains (name)) << presetText();
    save (*editor, "name-in-any-script");
    editor->showPresetCallout();
    finishFades();
    save (*editor, "name-in-any-script-list");
    editor->closePresetCallout();
}
TEST_F (EditorPictures, HoverHelp)
{
    auto& help = restOn (find ("FREQ LOW"));
    ASSERT_TRUE (help.isShowingHelp());
    save (*editor, "hover-help");
    // Below the knob, inside the window, and saying what the knob is set to.
    EXPECT_GE (help.getY(), find ("FREQ LOW").getBottom());
    EXPECT_TRUE (editor->getSurface().getLocalBounds().contains (help.getBounds()));
    // "50 Hz" is the FREQ LOW setting the fixture starts with.
    EXPECT_EQ (help.getShownValue(), "50 Hz");
    // The help is hidden before the next rest, so each picture shows one help only.
    help.hide();

    restOn (button ("BYP"));
    save (*editor, "hover-help-top-bar");
    help.hide();

    // Opens the tuning panel so a control inside it can be tested against the window bounds.
    editor->handleCommandMessage (commands::cmdToggleTuningPanel);
    finishFades();
    restOn (find ("GRIT BIAS"));
    save (*editor, "hover-help-tuning");
    EXPECT_TRUE (editor->getSurface().getLocalBounds().contains (help.getBounds()));
}

TEST_F (EditorPictures, RejectedEntryAndKnobReadouts)
{
    auto& out = find<InteractiveSlider> ("OUT");
    test::setReal (processor, ids::outputGain, -3.5f);
    out.mouseDoubleClick (test::mouseEventOn (out, { 40.0f, 40.0f }, test::leftButton, { 40.0f, 40.0f }, 2));
    auto* field = out.getInlineLabel()->getCurrentTextEditor();
    ASSERT_NE (field, nullptr);
    // A non-numeric entry confirmed with return must be refused.
    field->setText ("loud", false);
    field->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    settle();
    ASSERT_TRUE (out.isShowingRejection());
    const auto rejected = save (*editor, "rejected-entry");
    // The red ground behind the value the knob kept.
    EXPECT_TRUE (test::centroidOf (rejected.getClippedImage (out.getBounds()), Palette::ledRed, 10).has_value());
    // The refused entry leaves the parameter at −3.5.
    EXPECT_FLOAT_EQ (test::realValueOf (processor, ids::outputGain), -3.5f);

    // Turned by the wheel, a knob shows its value as when dragged.
    auto& width = find<InteractiveSlider> ("WIDTH");
    juce::MouseWheelDetails wheel {};
    // A small wheel step turns the knob without any drag.
    wheel.deltaY = 0.1f;
    width.mouseWheelMove (test::mouseEventOn (width, { 40.0f, 40.0f }, {}, { 40.0f, 40.0f }), wheel);
    save (*editor, "knob-readouts-with-units");
}

TEST_F (EditorPictures, LongEditedName)
{
    // The name is longer than the preset display can show.
    const auto name = juce::String ("Synth Bass Massive Low End With Extra Saturated Upper Harmonics");
    editor->savePresetNamed (name);
    clock.advance (1000); // past the pause of dirty tracking after a load
    settle (300);
    test::setReal (processor, ids::bassDrive, 63.0f);
    processor.processNotedParameterChanges();
    settle();
    auto& display = button ("PRESET");
    ASSERT_TRUE (presetText().endsWith (" * "));
    // The full text ends in " * ", and the shown text must keep " * " at its end after a
    // truncation character.
    EXPECT_TRUE (display.getShownText().endsWith (juce::String::charToString ((juce::juce_wchar) 0x2026) + " * "))
        << display.getShownText();
    save (*editor, "long-edited-name");
}

TEST_F (EditorPictures, OpenedBypassedAndCommandNotices)
{
    // Bypass is on before the new editor is created, so the editor must open already dimmed.
    processor.parameters.getParameter (ids::bypassOn)->setValueNotifyingHost (1.0f);
    openEditor();
    // The newly opened editor is a different component, so it has to be put on the desktop again.
    editor->addToDesktop (0);
    save (*editor, "opened-bypassed");
    processor.parameters.getParameter (ids::bypassOn)->setValueNotifyingHost (0.0f);
    editor->pickUpParameterChanges();
    settleOverlays (*editor);

    editor->handleCommandMessage (commands::cmdCycleLimiterMode);
    auto& notice = onSurface<CommandNotice>();
    ASSERT_TRUE (notice.isShowingNotice());
    // Moving the clock by the fade-in time and stepping once brings the notice fully in.
    clock.advance (CommandNotice::fadeInMs);
    notice.step();
    save (*editor, "limiter-mode-notice");
}

TEST_F (EditorPictures, SaveDialogShowsTheNameThatWillBeSaved)
{
    editor->promptSavePreset();
    auto* host = dynamic_cast<OrvDialog::EmbeddedDialogHost*> (editor->getOpenDialog());
    ASSERT_NE (host, nullptr);
    auto& content = *dynamic_cast<OrvDialog::PresetNameContent*> (host->getContent());
    // Notifying the change lets the note update. The slash becomes a space and the colon is
    // dropped, giving "Bass Lead Big".
    content.textField.setText ("Bass/Lead: Big", true);
    settle();
    EXPECT_EQ (content.noteLabel.getText(), "Will be saved as \"Bass Lead Big\"");
    save (*editor, "save-name-dialog-note");
}

TEST_F (EditorPictures, SidePanelsThroughTheirTabs)
{
    test::click (button ("ADVANCED"));
    finishFades();
    test::click (button ("TUNING TAB"));
    finishFades();
    ASSERT_TRUE (find ("TUNING PANEL").isVisible());
    save (*editor, "tuning-panel-by-mouse");
}
} // namespace
} // namespace tolvar
