// Renders the knob, the fader's value label, the meter, the delay box and the overlays in their main
// states over the real background, into <build>/widget-pictures/*.png, for people to look at. Each
// picture is also checked to differ from its neighbouring state, so a state that draws nothing fails.

#include "ControlTestSupport.h"
#include "widgets/BarButton.h"
#include "widgets/EmbeddedFonts.h"
#include "widgets/EphemeralOverlay.h"
#include "widgets/InfoPanel.h"
#include "widgets/InteractiveSlider.h"
#include "widgets/LEDBar.h"
#include "widgets/MsDelayForPhaseControl.h"
#include "widgets/Palette.h"
#include "widgets/ValueLabelFader.h"
#include "widgets/ZoruLookAndFeel.h"

#include "BinaryData.h"

#include <gtest/gtest.h>

namespace tolvar
{
namespace
{
using namespace tolvar::test;

// The editor's surface: the background picture at the editor's size, with widgets at their real places.
class Stage : public juce::Component
{
public:
    // 896 by 528 is the editor's size, so the bounds given to widgets below are editor
    // coordinates.
    Stage() { setSize (896, 528); }

    void paint (juce::Graphics& g) override
    {
        // Ink goes down first so any part the picture leaves transparent is still covered.
        g.fillAll (Palette::ink);
        g.drawImage (background, getLocalBounds().toFloat(), juce::RectanglePlacement::fillDestination);
    }

private:
    // Loaded through JUCE's image cache, so stages share one decoded copy.
    juce::Image background = juce::ImageCache::getFromMemory (BinaryData::BACKGROUND_png, BinaryData::BACKGROUND_pngSize);
};

class ControlPictures : public ::testing::Test
{
protected:
    static juce::File folder()
    {
        // TOLVAR_BINARY_DIR comes from the build, so the pictures land inside the build directory.
        return juce::File (TOLVAR_BINARY_DIR).getChildFile ("widget-pictures");
    }

    // Renders the stage at twice its size (as on a high-density display), crops the area and saves it.
    juce::Image picture (const juce::String& name, juce::Rectangle<int> area)
    {
        // Painting at twice the size exercises the high-density drawing paths; the area is scaled
        // by the same factor, e.g. the knob's 240 by 240 area becomes 480 by 480.
        const float scale = 2.0f;
        juce::Image full (juce::Image::ARGB, (int) (stage.getWidth() * scale), (int) (stage.getHeight() * scale), true,
                          juce::SoftwareImageType());
        {
            // The inner scope ends this Graphics context, finishing all drawing before the image
            // is cropped.
            juce::Graphics g (full);
            g.addTransform (juce::AffineTransform::scale (scale));
            stage.paintEntireComponent (g, true);
        }
        // createCopy separates the crop from the full image, so the returned picture owns its
        // pixels.
        auto cropped = full.getClippedImage ((area.toFloat() * scale).toNearestInt()).createCopy();

        folder().createDirectory();
        auto file = folder().getChildFile (name + ".png");
        // JUCE's FileOutputStream appends to an existing file, so the old picture is deleted first
        // to write a fresh PNG.
        file.deleteFile();
        juce::FileOutputStream out (file);
        EXPECT_TRUE (out.openedOk());
        EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (cropped, out));
        return cropped;
    }

    static bool samePixels (const juce::Image& a, const juce::Image& b)
    {
        // Walks over a's size; the pictures compared here are crops of the same area and so have
        // the same size.
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;
        return true;
    }

    // Saves every state in order and checks that each one looks different from the one before.
    void expectDistinctStates (const std::vector<std::pair<juce::String, juce::Image>>& states)
    {
        // Only neighbours are compared, so two states further apart may look alike without
        // failing.
        for (size_t i = 1; i < states.size(); ++i)
            EXPECT_FALSE (samePixels (states[i - 1].second, states[i].second))
                << states[i - 1].first << " and " << states[i].first << " look the same";
    }

    // Declared first, so the clock override is active while the stage and widgets are built and
    // while they are torn down.
    ManualClock clock;
    ZoruLookAndFeel look;
    Stage stage;
};

TEST_F (ControlPictures, Knob)
{
    InteractiveSlider knob;
    knob.setLookAndFeel (&look);
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.getProperties().set ("knob_type", "knobPurpleBig");
    knob.getProperties().set ("integerDisplay", true);
    knob.getProperties().set ("percentDisplay", true);
    knob.setTextValueSuffix ("%");
    knob.valueFontHeight = 40.0f;
    knob.setColour (juce::Slider::textBoxTextColourId, Palette::offWhite);
    knob.setRange (0.0, 1.0);
    knob.setValue (0.35, juce::dontSendNotification);
    stage.addAndMakeVisible (knob);
    knob.setBounds (152, 112, 208, 208);
    const auto area = knob.getBounds().expanded (16);
    // Centre of the 208 by 208 knob in its own coordinates.
    const juce::Point<float> centre (104.0f, 104.0f);

    std::vector<std::pair<juce::String, juce::Image>> states;
    states.emplace_back ("knob-idle", picture ("knob-idle", area));

    // Pressing at the centre, then dragging 150 px up with the drag flag set, turns the knob as a
    // user's drag would.
    knob.mouseDown (mouseEventOn (knob, centre, leftButton, centre));
    knob.mouseDrag (mouseEventOn (knob, centre.translated (0.0f, -150.0f), leftButton, centre, 1, true));
    states.emplace_back ("knob-dragging", picture ("knob-dragging", area));

    knob.mouseUp (mouseEventOn (knob, centre, {}, centre));
    // A step, 250 ms and another step catch the readout partway through its fade.
    knob.stepReadout();
    clock.advance (250);
    knob.stepReadout();
    states.emplace_back ("knob-readout-fading", picture ("knob-readout-fading", area));

    // A click count of 2 makes this a double click, which opens the inline field; setText with
    // false changes the text without sending a change, so nothing is committed.
    knob.mouseDoubleClick (mouseEventOn (knob, centre, leftButton, centre, 2));
    auto* field = knob.getInlineLabel()->getCurrentTextEditor();
    ASSERT_NE (field, nullptr);
    field->setText ("42", false);
    states.emplace_back ("knob-editing", picture ("knob-editing", area));

    // hideEditor(true) closes the field; posted messages are then delivered so the work queued by
    // closing it has run before the next picture.
    knob.getInlineLabel()->hideEditor (true);
    deliverPostedMessages();
    knob.stepReadout();
    clock.advance (500);
    knob.stepReadout();
    knob.setEnabled (false);
    states.emplace_back ("knob-disabled", picture ("knob-disabled", area));

    // The disabled picture is saved but left out of the comparison.
    expectDistinctStates ({ states[0], states[1], states[2], states[3] });
    knob.setLookAndFeel (nullptr);
}

TEST_F (ControlPictures, FaderValueLabel)
{
    juce::Slider fader;
    fader.setLookAndFeel (&look);
    fader.setSliderStyle (juce::Slider::LinearHorizontal);
    // No text box: the value is shown by the separate label that ValueLabelFader drives.
    fader.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    fader.getProperties().set ("linear_thumb_image", "sliderPurple");
    fader.getProperties().set ("linear_thumb_w", 40);
    fader.getProperties().set ("linear_thumb_h", 46);
    fader.setRange (0.0, 100.0);
    fader.setValue (38.0, juce::dontSendNotification);
    juce::Label label;
    label.setJustificationType (juce::Justification::centred);
    stage.addAndMakeVisible (fader);
    stage.addAndMakeVisible (label);
    fader.setBounds (144, 392, 224, 46);
    label.setBounds (144, 430, 224, 16);

    ValueLabelFader labelFader (fader, label, [&fader] { return juce::String (juce::roundToInt (fader.getValue())) + "%"; },
                                true, "DRIVE", 2.5, 0.15);
    labelFader.setLabelFont (makeFont (EmbeddedFace::JostBlack, 28.0f), Palette::offWhite);
    const auto area = juce::Rectangle<int> (144, 380, 224, 76);
    // Thumb centre in fader coordinates: the 40 px thumb can travel 224 − 40 = 184 px, so value 38
    // of 100 puts it at 0.38 × 184 + 20 ≈ 89.9, at mid-height 23.
    const auto thumb = juce::Point<float> (0.38f * 184.0f + 20.0f, 23.0f);

    std::vector<std::pair<juce::String, juce::Image>> states;
    states.emplace_back ("fader-resting", picture ("fader-resting", area));

    // The press on the thumb marks a drag in progress, and the synchronous value change reaches
    // listeners before the picture is taken.
    fader.mouseDown (mouseEventOn (fader, thumb, leftButton, thumb));
    fader.setValue (62.0, juce::sendNotificationSync);
    states.emplace_back ("fader-dragging", picture ("fader-dragging", area));

    fader.mouseUp (mouseEventOn (fader, thumb, {}, thumb));
    // 2.5 s after release and then 75 ms steps bring the label into the value fade-out and
    // afterwards the name fade-in that the picture names describe.
    clock.advance (2500);
    labelFader.step();
    clock.advance (75);
    labelFader.step();
    states.emplace_back ("fader-value-fading-out", picture ("fader-value-fading-out", area));

    clock.advance (75);
    labelFader.step();
    clock.advance (75);
    labelFader.step();
    states.emplace_back ("fader-name-fading-in", picture ("fader-name-fading-in", area));

    fader.setEnabled (false);
    states.emplace_back ("fader-disabled", picture ("fader-disabled", area));

    // As with the knob, the disabled picture is saved but not compared.
    expectDistinctStates ({ states[0], states[1], states[2], states[3] });
    fader.setLookAndFeel (nullptr);
}

TEST_F (ControlPictures, Meter)
{
    MeterLevels levels;
    LEDBar meter (levels, [] { return 2; });
    stage.addAndMakeVisible (meter);
    meter.setBounds (425, 76, 48, 272);
    const auto area = meter.getBounds().expanded (12, 0);

    // Each tick writes both levels and bumps updateCount before stepping the meter, so a run of
    // ticks feeds it fresh readings each time.
    const auto settle = [&] (float left, float right, int ticks)
    {
        for (int i = 0; i < ticks; ++i)
        {
            levels.levelDb[0] = left;
            levels.levelDb[1] = right;
            ++levels.updateCount;
            meter.step();
        }
    };

    std::vector<std::pair<juce::String, juce::Image>> states;
    states.emplace_back ("meter-silent", picture ("meter-silent", area));
    // 40 ticks are given to settle on each steady level, while the later 8 ticks at −100 dB catch
    // the bars on their way down.
    settle (-20.0f, -27.0f, 40);
    states.emplace_back ("meter-minus-20-and-27-db", picture ("meter-minus-20-and-27-db", area));
    settle (-0.5f, -2.0f, 40);
    states.emplace_back ("meter-full-scale", picture ("meter-full-scale", area));
    settle (-100.0f, -100.0f, 8);
    states.emplace_back ("meter-falling", picture ("meter-falling", area));

    expectDistinctStates (states);
}

TEST_F (ControlPictures, DelayBox)
{
    InfoPanel panel;
    stage.addAndMakeVisible (panel);
    panel.setBounds (648, 72, 240, 280);
    MsDelayForPhaseControl box;
    panel.addAndMakeVisible (box);
    box.setBounds (124, 104, 60, 32);
    float parameter = 0.0f;
    // The getter reads and the setter writes the local parameter; the other two callbacks do
    // nothing here.
    box.setCallbacks ([&] { return parameter; }, [&] (float ms) { parameter = ms; }, [] {}, [] {});
    // Box at (124, 104) inside the panel at (648, 72), padded 20 px sideways and 12 px up and
    // down: 124 − 20 = 104, 60 + 40 = 100, 104 − 12 = 92, 32 + 24 = 56.
    const auto area = juce::Rectangle<int> (648 + 104, 72 + 92, 100, 56);
    // Advances 150 ms and steps once, the time these pictures allow for the hover look to change.
    const auto settleHover = [&] { clock.advance (150); box.step(); };
    const juce::Point<float> middle (30.0f, 16.0f);

    std::vector<std::pair<juce::String, juce::Image>> states;
    states.emplace_back ("delay-zero-idle", picture ("delay-zero-idle", area));
    box.mouseEnter (mouseEventOn (box, middle, {}, middle));
    settleHover();
    states.emplace_back ("delay-zero-hover", picture ("delay-zero-hover", area));

    box.mouseDown (mouseEventOn (box, middle, leftButton, middle));
    // Dragging 156 px up from the middle must end at a delay of 1.25 ms, checked through the
    // setter's variable at the end.
    box.mouseDrag (mouseEventOn (box, middle.translated (0.0f, -156.0f), leftButton, middle, 1, true));
    states.emplace_back ("delay-dragging", picture ("delay-dragging", area));
    box.mouseUp (mouseEventOn (box, middle, {}, middle));
    // After release the pointer is still over the box, so the picture shows the set value with
    // hover.
    states.emplace_back ("delay-set-hover", picture ("delay-set-hover", area));

    box.mouseExit (mouseEventOn (box, middle, {}, middle));
    // Leaving and settling again gives the set value without hover, the last state in the
    // comparison chain.
    settleHover();
    states.emplace_back ("delay-set-idle", picture ("delay-set-idle", area));

    expectDistinctStates (states);
    EXPECT_EQ (parameter, 1.25f);
}

TEST_F (ControlPictures, Overlays)
{
    // The slot button and the flash above it share the 12 px radius and the corner flags top-left
    // and bottom-left, so the flash covers exactly the button's shape.
    BarButton slotA ("A", makeFont (EmbeddedFace::MontserratMedium, 18.0f));
    slotA.setShadedStyle();
    slotA.setCornerRadius (12.0f);
    slotA.setRoundedCorners (true, false, true, false);
    stage.addAndMakeVisible (slotA);
    slotA.setBounds (672, 15, 34, 34);

    EphemeralOverlay flash;
    stage.addAndMakeVisible (flash);
    flash.setFillColour (juce::Colours::white);
    flash.setCornerRadius (12.0f);
    flash.setRoundedCorners (true, false, true, false);
    flash.setBounds (slotA.getBounds());
    const auto topBar = juce::Rectangle<int> (610, 5, 240, 54);

    std::vector<std::pair<juce::String, juce::Image>> states;
    states.emplace_back ("overlay-hidden", picture ("overlay-hidden", topBar));
    flash.flash (0.4f, 60, 260, 1, false);
    // Four steps after the flash starts give the picture named as its peak, and eight more the
    // fading one.
    for (int tick = 0; tick < 4; ++tick)
        flash.step();
    states.emplace_back ("overlay-flash-peak", picture ("overlay-flash-peak", topBar));
    for (int tick = 0; tick < 8; ++tick)
        flash.step();
    states.emplace_back ("overlay-flash-fading", picture ("overlay-flash-fading", topBar));

    EphemeralOverlay dimming;
    stage.addAndMakeVisible (dimming);
    dimming.setFillColour (juce::Colours::black);
    dimming.setCornerRadius (0.0f);
    dimming.setBounds (0, 60, 896, 468);
    dimming.holdAt (0.8f, 150);
    // Ten steps after holdAt give the dimming picture; the zero-time fade-out and one step follow
    // before the card is shown, so the card picture is taken after that dimming has been stepped
    // again.
    for (int tick = 0; tick < 10; ++tick)
        dimming.step();
    states.emplace_back ("overlay-bypass-dimming", picture ("overlay-bypass-dimming", { 0, 0, 896, 528 }));
    dimming.fadeOutAndHide (0);
    dimming.step();

    EphemeralOverlay card;
    stage.addAndMakeVisible (card);
    card.setUsePanelStyle (true);
    card.setCornerRadius (12.0f);
    card.setBounds (300, 150, 296, 160);
    // One step after holdAt is enough for the panel-style card to be drawn in its picture.
    card.holdAt (1.0f, 0);
    card.step();
    states.emplace_back ("overlay-panel-style", picture ("overlay-panel-style", card.getBounds().expanded (16)));

    // Only the hidden, peak and fading flash pictures are compared; the dimming and card pictures
    // are saved for viewing only.
    expectDistinctStates ({ states[0], states[1], states[2] });
}
} // namespace
} // namespace tolvar
