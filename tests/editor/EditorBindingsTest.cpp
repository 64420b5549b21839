// Every control drives what it is bound to, follows host changes, and sends what a host records.

#include "editor/EditorTestSupport.h"

#include "editor/ColourSchemes.h"
#include "widgets/EphemeralOverlay.h"

namespace tolvar
{
namespace
{
using HostView = test::ParameterGestureLog;

class EditorBindings : public test::EditorFixture
{
};

// hostValue is in the parameter's real units, not its normalised 0..1 form.
struct BoundControl
{
    const char* title;
    const char* parameterId;
    float hostValue; // a real value the host sets
};

const BoundControl boundControls[] {
    { "RESO", ids::bassAmplitude, 37.0f },     { "GRIT", ids::tol, 12.5f },
    { "LOW MIX", ids::bassDriveAmount, 0.4f }, { "FREQ LOW", ids::bassFrequency, 100.0f },
    { "OUT", ids::outputGain, -6.0f },         { "FREQ HI", ids::mainDriveFrequency, 6000.0f },
    { "WIDTH", ids::mainDriveQ, 70.0f },       { "HI MIX", ids::mainDriveAmount, 0.25f },
    { "INPUT", ids::inputGain, 3.5f },         { "HEADROOM", ids::headroom, 0.8f },
    { "GLOBAL MIX", ids::globalMix, 42.0f },   { "LOW DRIVE", ids::bassDrive, 55.0f },
    { "HI DRIVE", ids::mainDriveSaturation, 20.0f },
};

TEST_F (EditorBindings, HostChangesMoveTheControls)
{
    for (const auto& c : boundControls)
    {
        SCOPED_TRACE (c.title);
        test::setReal (processor, c.parameterId, c.hostValue);
        // The slider is read right after setReal, with no pickUpParameterChanges call, so it must
        // follow a host change immediately.
        EXPECT_NEAR (find<juce::Slider> (c.title).getValue(), c.hostValue, 0.01);
    }
}

TEST_F (EditorBindings, DraggingAControlMovesItsParameterInOneGesture)
{
    for (const auto& c : boundControls)
    {
        SCOPED_TRACE (c.title);
        auto& slider = find<juce::Slider> (c.title);
        auto* parameter = processor.parameters.getParameter (c.parameterId);
        // Starting at normalised 0.5 leaves room for the drag to raise the value whichever control
        // it is.
        parameter->setValueNotifyingHost (0.5f);
        HostView host (*parameter);

        const auto centre = slider.getLocalBounds().getCentre().toFloat();
        const bool horizontal = slider.getSliderStyle() == juce::Slider::LinearHorizontal;
        // A horizontal fader is dragged 40 px right, any other slider 40 px up (negative y).
        test::drag (slider, centre, centre + (horizontal ? juce::Point<float> (40, 0) : juce::Point<float> (0, -40)));

        EXPECT_GT (parameter->getValue(), 0.5f);
        EXPECT_EQ (host.gestureBegins, 1);
        EXPECT_EQ (host.gestureEnds, 1);
        EXPECT_GT (host.valueWrites, 0);
        EXPECT_EQ (host.writesOutsideGesture, 0);
        // The log holds one letter per event (b begin, w write, e end), so a final 'e' means no
        // write arrived after the gesture ended.
        EXPECT_EQ (host.log.getLastCharacter(), 'e');
    }
}

TEST_F (EditorBindings, FadersMoveRelativeToTheDragAnd425PixelsCoverTheRange)
{
    auto& fader = find<juce::Slider> ("LOW DRIVE");
    test::setReal (processor, ids::bassDrive, 0.0f);

    // Grabbing the track far from the thumb does not jump there.
    const juce::Point<float> farRight (200.0f, 23.0f);
    // With 425 px spanning 0..100, an 85 px drag adds 85 / 425 × 100 = 20, counted from the
    // current value and not from where the track was grabbed.
    test::drag (fader, farRight, farRight + juce::Point<float> (85.0f, 0.0f));
    EXPECT_NEAR (test::realValueOf (processor, ids::bassDrive), 20.0f, 0.6f);

    // A full 425 px drag from 20 would reach 120, so the value stops at the top of the range, 100.
    test::drag (fader, { 10.0f, 23.0f }, { 10.0f + 425.0f, 23.0f });
    EXPECT_FLOAT_EQ (test::realValueOf (processor, ids::bassDrive), 100.0f);
}

TEST_F (EditorBindings, FaderReadoutRoundsHalvesToEven)
{
    auto& fader = find<juce::Slider> ("LOW DRIVE");
    juce::Label* readout = nullptr;
    for (auto* child : editor->getSurface().getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child); label != nullptr && label->getBounds() == juce::Rectangle<int> (144, 430, 224, 16))
            readout = label;
    ASSERT_NE (readout, nullptr);
    EXPECT_EQ (readout->getText(), "DRIVE");

    // Half values round to even: 49.5 and 50.5 both give "50%", while 37.6 rounds to "38%" and 0.4
    // to "0%".
    for (auto [value, text] : { std::pair { 37.6, "38%" }, std::pair { 49.5, "50%" }, std::pair { 50.5, "50%" },
                                std::pair { 0.4, "0%" } })
    {
        fader.startedDragging();
        fader.setValue (value, juce::sendNotificationSync);
        EXPECT_EQ (fader.getTextFromValue (fader.getValue()), text) << value;
    }
}

TEST_F (EditorBindings, LimiterButtonStepsThroughTheModesOneGesturePerClick)
{
    auto& limiter = button ("LIMITER MODE");
    auto* mode = processor.parameters.getParameter (ids::clipMode);
    HostView host (*mode);

    const char* expected[] { "SAFE", "AGGRO", "OFF" };
    for (int i = 0; i < 3; ++i)
    {
        test::click (limiter);
        EXPECT_EQ (limiter.getButtonText(), expected[i]);
        // Each click advances the mode index modulo 3, so three clicks from OFF (index 0) return
        // to it; each click is one begin-write-end gesture.
        EXPECT_EQ (editor->limiterModeIndex(), (i + 1) % 3);
    }
    EXPECT_EQ (host.log, "bweb" "web" "we");
    EXPECT_EQ (host.gestureBegins, 3);
    EXPECT_EQ (host.gestureEnds, 3);
}

TEST_F (EditorBindings, LimiterButtonLooksFollowTheMode)
{
    auto& limiter = button ("LIMITER MODE");
    processor.parameters.getParameter (ids::clipMode)->setValueNotifyingHost (1.0f);
    editor->pickUpParameterChanges();
    EXPECT_EQ (limiter.getButtonText(), "AGGRO");
    // Normalised 1.0 is the last mode, AGGRO, whose hover colour is stored on the button as an
    // integer property and compared as ARGB.
    EXPECT_EQ ((juce::uint32) (juce::int64) limiter.getProperties()["hoverARGB"], 0xffb677b6u);
    // Filled with white, lettered in purple: rendered, the middle of the button is white.
    const auto image = limiter.createComponentSnapshot (limiter.getLocalBounds());
    EXPECT_EQ (image.getPixelAt (4, limiter.getHeight() / 2).getARGB(), 0xffffffffu);
}

TEST_F (EditorBindings, TrafoAndPolarityClickTheirParametersAndFollowTheHost)
{
    auto& trafo = button ("TRAFO");
    auto& polarity = button ("POLARITY");
    // TRAFO starts on, so a single click must turn it off.
    ASSERT_GT (test::valueOf (processor, ids::trafoOn), 0.5f);

    test::click (trafo);
    EXPECT_LT (test::valueOf (processor, ids::trafoOn), 0.5f);

    processor.parameters.getParameter (ids::wetPolarity)->setValueNotifyingHost (1.0f);
    editor->pickUpParameterChanges();
    EXPECT_EQ (polarity.getButtonText(), "PH 180");
    // The hover colours follow each toggle's state: polarity set by the host takes the on scheme,
    // TRAFO (clicked off above) the off scheme.
    EXPECT_EQ ((juce::uint32) (juce::int64) polarity.getProperties()["hoverARGB"], toggleOnScheme.hover.getARGB());
    EXPECT_EQ ((juce::uint32) (juce::int64) trafo.getProperties()["hoverARGB"], toggleOffScheme.hover.getARGB());

    test::click (polarity);
    editor->pickUpParameterChanges();
    EXPECT_LT (test::valueOf (processor, ids::wetPolarity), 0.5f);
    EXPECT_EQ (polarity.getButtonText(), "PH 0");
}

TEST_F (EditorBindings, OnlyTheUsersOwnClicksFlash)
{
    // At opening, and when the host or a preset changes bypass, TRAFO or polarity: no flash.
    EXPECT_EQ (test::visibleFlashIn (*editor), nullptr);
    // These host changes, the preset load and the slot click all alter toggles without a user
    // click, so no flash may appear.
    processor.parameters.getParameter (ids::bypassOn)->setValueNotifyingHost (1.0f);
    processor.parameters.getParameter (ids::trafoOn)->setValueNotifyingHost (0.0f);
    processor.parameters.getParameter (ids::wetPolarity)->setValueNotifyingHost (1.0f);
    editor->pickUpParameterChanges();
    editor->loadPresetByKey ("Factory/Kick Drum Huge");
    editor->clickSlot (1);
    EXPECT_EQ (test::visibleFlashIn (*editor), nullptr);

    test::click (button ("BYP"));
    auto* flash = test::visibleFlashIn (*editor);
    ASSERT_NE (flash, nullptr);
    // The flash covers exactly the clicked button.
    EXPECT_EQ (flash->getBounds(), button ("BYP").getBounds());
}

TEST_F (EditorBindings, DelayBoxKeepsTheParameterWithinItsRange)
{
    auto& delay = find<MsDelayForPhaseControl> ("DELAY");
    auto* parameter = processor.parameters.getParameter (ids::msDelayForPhase);
    HostView host (*parameter);

    delay.setValueAsGesture (9.0f);
    // Values are clamped into 0..6 ms; each call, even a clamped one, is a separate
    // begin-write-end gesture in the log.
    EXPECT_FLOAT_EQ (test::realValueOf (processor, ids::msDelayForPhase), 6.0f);
    delay.setValueAsGesture (-2.0f);
    EXPECT_FLOAT_EQ (test::realValueOf (processor, ids::msDelayForPhase), 0.0f);
    delay.setValueAsGesture (1.25f);
    EXPECT_FLOAT_EQ (test::realValueOf (processor, ids::msDelayForPhase), 1.25f);
    EXPECT_EQ (host.log, "bweb" "we" "bwe");

    // After a host change and two steps 100 ms apart, the box shows the parameter's new value.
    test::setReal (processor, ids::msDelayForPhase, 3.5f);
    delay.step();
    clock.advance (100);
    delay.step();
    EXPECT_FLOAT_EQ (delay.getShownValue(), 3.5f);
}

struct TuningCase
{
    const char* title;
    double turnedTo;
    float stored;
    // Picks the one grit field this case checks out of a settings snapshot.
    float (*read) (const ChainSettings&);
};

const TuningCase tuningCases[] {
    { "GRIT LIMIT", -100.0, 10.0f, [] (const ChainSettings& s) { return s.grit.freqLimit; } },
    { "GRIT LIMIT", 9999.0, 500.0f, [] (const ChainSettings& s) { return s.grit.freqLimit; } },
    { "GRIT HP X", 0.0, 0.5f, [] (const ChainSettings& s) { return s.grit.highPassRatio; } },
    { "GRIT HP X", 5.0, 2.0f, [] (const ChainSettings& s) { return s.grit.highPassRatio; } },
    { "GRIT DRIVE", 250.0, 250.0f, [] (const ChainSettings& s) { return s.grit.drive; } },
    { "GRIT MIX", 400.0, 400.0f, [] (const ChainSettings& s) { return s.grit.mix; } },
    { "GRIT LP X", 7.25, 7.25f, [] (const ChainSettings& s) { return s.grit.lowPassRatio; } },
    { "GRIT BIAS", 0.5, 0.5f, [] (const ChainSettings& s) { return s.grit.bias; } },
};

TEST_F (EditorBindings, TuningKnobsWriteTheProcessorsGritSettings)
{
    for (const auto& c : tuningCases)
    {
        SCOPED_TRACE (juce::String (c.title) + " " + juce::String (c.turnedTo));
        find<juce::Slider> (c.title).setValue (c.turnedTo, juce::sendNotificationSync);
        EXPECT_FLOAT_EQ (c.read (processor.settings.snapshot()), c.stored);
    }
}

TEST_F (EditorBindings, TuningKnobsShowTheProcessorsValuesAtOpening)
{
    // The settings change before openEditor, so the knobs must take their starting values from the
    // processor, not from defaults.
    processor.settings.setGritFreqLimit (321.0f);
    processor.settings.setGritBias (0.3f);
    openEditor();
    EXPECT_DOUBLE_EQ (find<juce::Slider> ("GRIT LIMIT").getValue(), 321.0);
    EXPECT_NEAR (find<juce::Slider> ("GRIT BIAS").getValue(), 0.3, 1e-6);
    EXPECT_EQ (find<InteractiveSlider> ("GRIT LIMIT").getTextFromValue (321.0), "321 Hz");
    EXPECT_EQ (find<InteractiveSlider> ("GRIT HP X").getTextFromValue (1.25), "1.25x");
}

TEST_F (EditorBindings, TuningTogglesInvertTheirSettingsAndTellTheProcessor)
{
    auto& order = button ("RESO ORDER");
    auto& v3 = button ("V3");
    auto& hq = button ("HQ");
    EXPECT_EQ (order.getButtonText(), "RESO AFTER");
    EXPECT_EQ (v3.getButtonText(), "V3 OFF");
    EXPECT_EQ (hq.getButtonText(), "HQ OFF");
    EXPECT_EQ ((juce::uint32) (juce::int64) hq.getProperties()["hoverARGB"], 0xff4c4c4cu);

    test::click (order);
    test::click (v3);
    test::click (hq);
    EXPECT_FALSE (processor.settings.bassResoPostDrive.load());
    EXPECT_TRUE (processor.settings.v3Enabled.load());
    EXPECT_TRUE (processor.settings.hq.load());
    EXPECT_EQ (order.getButtonText(), "RESO BEFORE");
    EXPECT_EQ (v3.getButtonText(), "V3 ON");
    EXPECT_EQ (hq.getButtonText(), "HQ ON");
    for (auto* on : { &v3, &hq })
        EXPECT_EQ ((juce::uint32) (juce::int64) on->getProperties()["hoverARGB"], 0xff984098u);

    // The processor hears of it: the host is told the HQ latency once the change message is out.
    settle();
    // After settle the reported latency equals the chain's HQ latency; turning HQ off again brings
    // it back to 0.
    EXPECT_EQ (processor.getLatencySamples(), processor.getSignalChain().latencySamples (true));
    test::click (hq);
    settle();
    EXPECT_EQ (hq.getButtonText(), "HQ OFF");
    EXPECT_EQ (processor.getLatencySamples(), 0);
}

TEST_F (EditorBindings, KnobsShowValuesInTheirOwnFormats)
{
    const std::pair<const char*, const char*> cases[] {
        { "FREQ LOW", "50 Hz" }, { "FREQ HI", "2000 Hz" }, { "HI MIX", "100%" }, { "WIDTH", "50%" },
        { "RESO", "0%" },        { "HEADROOM", "50%" },    { "GLOBAL MIX", "100%" },
    };
    for (auto [title, text] : cases)
    {
        auto& knob = find<InteractiveSlider> (title);
        // Each knob formats its own current default, for example Hz with no decimals for the
        // frequencies and a percentage for the mixes.
        EXPECT_EQ (knob.getTextFromValue (knob.getValue()), text) << title;
    }
}
} // namespace
} // namespace tolvar
