// The same gestures on every knob and fader of the editor, as the host sees them: Ctrl-click (Cmd on
// macOS) resets to the default in one gesture, Shift makes a drag finer, the wheel turns the control one
// gesture per step and shows its value; and every value is shown with its unit.

#include "editor/EditorTestSupport.h"

namespace tolvar
{
namespace
{
using HostView = test::ParameterGestureLog;

// Left button plus commandModifier. JUCE maps commandModifier to Ctrl on Windows and Linux and to
// Cmd on macOS, so this one constant is the reset click on every platform.
const juce::ModifierKeys resetClick (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::commandModifier);

// Pairs the title that find<juce::Slider> looks a control up by with the ID of the parameter it is
// bound to.
struct Control
{
    const char* title;
    const char* parameterId;
};

// The thirteen controls bound to processor.parameters. The GRIT tuning knobs are not here: their
// reset is checked through the slider and processor.settings instead.
const Control boundControls[] {
    { "RESO", ids::bassAmplitude },      { "GRIT", ids::tol },                  { "LOW MIX", ids::bassDriveAmount },
    { "FREQ LOW", ids::bassFrequency },  { "OUT", ids::outputGain },            { "FREQ HI", ids::mainDriveFrequency },
    { "WIDTH", ids::mainDriveQ },        { "HI MIX", ids::mainDriveAmount },    { "INPUT", ids::inputGain },
    { "HEADROOM", ids::headroom },       { "GLOBAL MIX", ids::globalMix },      { "LOW DRIVE", ids::bassDrive },
    { "HI DRIVE", ids::mainDriveSaturation },
};

class EditorGestures : public test::EditorFixture
{
protected:
    // A drag of the given distance along the control's axis (up for knobs, right for faders).
    void dragBy (juce::Slider& slider, float distance, juce::ModifierKeys mods)
    {
        // Starting at the centre keeps the whole drag on the control.
        const auto from = slider.getLocalBounds().getCentre().toFloat();
        // Only LinearHorizontal counts as a fader; every other style is dragged vertically.
        const auto horizontal = slider.getSliderStyle() == juce::Slider::LinearHorizontal;
        // Screen y grows downwards, so an upward drag subtracts the distance from y. A positive
        // distance therefore raises the value on either axis.
        test::drag (slider, from, from + (horizontal ? juce::Point<float> (distance, 0) : juce::Point<float> (0, -distance)), mods);
    }

    void turnWheel (juce::Slider& slider)
    {
        // Value-initialised, so only deltaY is set: no horizontal delta, not reversed, not smooth.
        juce::MouseWheelDetails wheel {};
        wheel.deltaY = 0.1f;
        // Without the pause two calls in a row share a timestamp and the second step is lost,
        // which would break the two-gesture log check.
        juce::Thread::sleep (2); // JUCE drops a wheel event with the time of the one before
        const auto centre = slider.getLocalBounds().getCentre().toFloat();
        // Calls the slider's own handler directly, not through a peer, with no modifiers and both
        // positions at the centre.
        slider.mouseWheelMove (test::mouseEventOn (slider, centre, {}, centre), wheel);
    }

    // What the control shows of its value right now: a knob's readout or a fader's label.
    bool showsItsValue (juce::Slider& slider)
    {
        // A knob counts as showing its value once its readout has all but fully faded in; 0.99
        // allows for float rounding of the fade.
        if (auto* knob = dynamic_cast<InteractiveSlider*> (&slider))
            return knob->getReadoutAlpha() > 0.99f;
        // Any other slider is judged by the first surface label with the same left edge that lies
        // below it, and only a text ending in "%" counts.
        for (auto* child : editor->getSurface().getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child);
                label != nullptr && label->getBounds().getX() == slider.getX() && label->getY() > slider.getY())
                return label->getText().endsWith ("%");
        // No label below the slider means its value is not shown.
        return false;
    }
};

TEST_F (EditorGestures, CtrlClickResetsEveryControlToItsDefaultAsOneGesture)
{
    for (const auto& c : boundControls)
    {
        SCOPED_TRACE (c.title);
        auto* parameter = processor.parameters.getParameter (c.parameterId);
        // Moves the value to the far side of the default so the reset visibly changes it. For
        // example, a default of 0.5 gives 0.1, and a default of 0.2 gives 0.9.
        parameter->setValueNotifyingHost (parameter->getDefaultValue() < 0.5f ? 0.9f : 0.1f);
        // The log is attached after the setup, so it records only the click.
        HostView host (*parameter);

        test::click (find<juce::Slider> (c.title), resetClick);
        // Compared in normalised 0..1 units.
        EXPECT_NEAR (parameter->getValue(), parameter->getDefaultValue(), 1.0e-4);
        // The click must produce exactly one gesture. A second gesture or one left unfinished
        // changes the string.
        EXPECT_EQ (host.log, "bwe");
    }
}

TEST_F (EditorGestures, CtrlClickResetsTheTuningKnobsToTheirDefaults)
{
    // A default-constructed GritTuning supplies the expected reset values.
    const GritTuning defaults;
    const std::pair<const char*, float> knobs[] { { "GRIT DRIVE", defaults.drive }, { "GRIT LIMIT", defaults.freqLimit },
                                                  { "GRIT HP X", defaults.highPassRatio }, { "GRIT BIAS", defaults.bias } };
    for (auto [title, value] : knobs)
    {
        SCOPED_TRACE (title);
        auto& knob = find<juce::Slider> (title);
        // Starting at the minimum gives the reset somewhere to go. The synchronous notification
        // lands the change before the click.
        knob.setValue (knob.getMinimum(), juce::sendNotificationSync);
        test::click (knob, resetClick);
        EXPECT_NEAR (knob.getValue(), value, 1.0e-6);
    }
    // The reset must reach the processor's settings as well as the knob.
    EXPECT_EQ (processor.settings.snapshot().grit.freqLimit, defaults.freqLimit);
}

TEST_F (EditorGestures, ShiftMakesEveryDragEightTimesFiner)
{
    for (const auto& c : boundControls)
    {
        SCOPED_TRACE (c.title);
        auto& slider = find<juce::Slider> (c.title);
        auto* parameter = processor.parameters.getParameter (c.parameterId);

        // Both drags start from the same normalised 0.3, so their travel can be compared.
        parameter->setValueNotifyingHost (0.3f);
        dragBy (slider, 80.0f, {});
        // Subtracting 0.3 treats the slider's proportion of length as the parameter's normalised
        // value.
        const auto coarse = slider.valueToProportionOfLength (slider.getValue()) - 0.3;

        parameter->setValueNotifyingHost (0.3f);
        dragBy (slider, 80.0f, juce::ModifierKeys::shiftModifier);
        const auto fine = slider.valueToProportionOfLength (slider.getValue()) - 0.3;

        // An 80-pixel drag must move more than 0.05, so that the one-eighth comparison is not lost
        // inside the tolerance.
        EXPECT_GT (coarse, 0.05);
        // For example, a coarse move of 0.4 expects a fine move of 0.05 ± 0.006.
        EXPECT_NEAR (fine, coarse / 8.0, 0.006);
    }
}

TEST_F (EditorGestures, TheWheelTurnsEveryControlOneGesturePerStepAndShowsTheValue)
{
    for (const auto& c : boundControls)
    {
        SCOPED_TRACE (c.title);
        auto& slider = find<juce::Slider> (c.title);
        auto* parameter = processor.parameters.getParameter (c.parameterId);
        // A mid-range start leaves room for two upward steps.
        parameter->setValueNotifyingHost (0.5f);
        HostView host (*parameter);

        turnWheel (slider);
        turnWheel (slider);
        EXPECT_GT (parameter->getValue(), 0.5f);
        // The adjacent literals join into "bwebwe": the single-gesture pattern once for each wheel
        // step.
        EXPECT_EQ (host.log, "bweb" "we");
        EXPECT_TRUE (showsItsValue (slider));
    }
}

struct UnitCase
{
    const char* title;
    const char* shown;
};

TEST_F (EditorGestures, EveryValueShowsItsUnit)
{
    // Values are set in real units. 2.26 must be shown rounded to one decimal as "2.3 dB", and
    // 37.6 as "38%".
    test::setReal (processor, ids::outputGain, -3.5f);
    test::setReal (processor, ids::inputGain, 2.26f);
    test::setReal (processor, ids::bassDrive, 37.6f);
    // Controls not set above are expected to show the values the fixture starts them at.
    const UnitCase cases[] {
        { "OUT", "-3.5 dB" },       { "INPUT", "2.3 dB" },       { "FREQ LOW", "50 Hz" },    { "FREQ HI", "2000 Hz" },
        { "RESO", "0%" },           { "GRIT", "0%" },            { "LOW MIX", "100%" },      { "WIDTH", "50%" },
        { "HI MIX", "100%" },       { "HEADROOM", "50%" },       { "GLOBAL MIX", "100%" },   { "LOW DRIVE", "38%" },
        { "HI DRIVE", "0%" },       { "GRIT DRIVE", "100%" },    { "GRIT MIX", "100%" },     { "GRIT LIMIT", "180 Hz" },
        { "GRIT HP X", "1.25x" },   { "GRIT LP X", "6.50x" },
    };
    for (const auto& c : cases)
    {
        auto& slider = find<juce::Slider> (c.title);
        // Formats through the slider's own text function and adds the title to any failure.
        EXPECT_EQ (slider.getTextFromValue (slider.getValue()), c.shown) << c.title;
    }
}

// Typing into a knob takes the forms people type, and turns down what is not a value for it.
TEST_F (EditorGestures, TypedValuesReachTheParameterAndAWrongOneKeepsIt)
{
    // expected is in real units, read back with realValueOf.
    struct Typed { const char* title; const char* text; const char* parameterId; float expected; };
    // The cases run in order on one editor. The last FREQ HI case expects the 2500 left by the
    // "2.5 kHz" case, so reordering the rows breaks it.
    const Typed cases[] {
        { "OUT", "-3.5 dB", ids::outputGain, -3.5f },
        { "FREQ HI", "2.5 kHz", ids::mainDriveFrequency, 2500.0f },
        { "FREQ LOW", "120hz", ids::bassFrequency, 120.0f },
        { "WIDTH", "35%", ids::mainDriveQ, 35.0f },
        { "FREQ HI", "3 dB", ids::mainDriveFrequency, 2500.0f }, // turned down: stays
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.title) + " " + c.text);
        auto& knob = find<InteractiveSlider> (c.title);
        // A double-click with a click count of 2 at (10, 10) opens the knob's inline text editor.
        knob.mouseDoubleClick (test::mouseEventOn (knob, { 10.0f, 10.0f }, test::leftButton, { 10.0f, 10.0f }, 2));
        auto* field = knob.getInlineLabel()->getCurrentTextEditor();
        // ASSERT stops this case before the null field is used.
        ASSERT_NE (field, nullptr);
        // false: setting the text sends no change notification.
        field->setText (c.text, false);
        // Return commits the typed text.
        field->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        // Lets pending updates run before the parameter is read.
        settle();
        EXPECT_NEAR (test::realValueOf (processor, c.parameterId), c.expected, 0.01f);
    }
}
} // namespace
} // namespace tolvar
