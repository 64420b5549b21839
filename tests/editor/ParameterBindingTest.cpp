// The editor's parameter bindings on their own: a change from another thread (the audio thread
// under automation) costs only a flag there and reaches the control at the next pick-up; a change
// on the message thread shows at once; nothing is shown while nothing changes; the user's edits
// reach the host as gestures and the host's values are never sent back.

#include "editor/ParameterBinding.h"
#include "support/AllocationCounter.h"
#include "widgets/ControlTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

namespace tolvar
{
namespace
{
// A parameter bound to a control, and what the control shows.
struct Bound
{
    virtual ~Bound() = default;
    virtual juce::RangedAudioParameter& parameter() = 0;
    virtual float shown() const = 0; // in the parameter's real units
    virtual void pickUp() = 0;
    virtual void clickOrDrag() = 0; // what a user does to change it
    int shows = 0;                  // times the control changed
};

struct BoundSlider : Bound
{
    juce::AudioParameterFloat gain { "gain", "Gain", { -24.0f, 24.0f, 0.01f }, 0.0f };
    juce::Slider slider;
    SliderBinding binding { gain, slider };

    BoundSlider() { slider.onValueChange = [this] { ++shows; }; }
    juce::RangedAudioParameter& parameter() override { return gain; }
    float shown() const override { return (float) slider.getValue(); }
    void pickUp() override { binding.pickUp(); }

    void clickOrDrag() override
    {
        slider.setBounds (0, 0, 200, 20);
        const juce::Point<float> from (100.0f, 10.0f), to (150.0f, 10.0f);
        slider.mouseDown (test::mouseEventOn (slider, from, test::leftButton, from));
        slider.mouseDrag (test::mouseEventOn (slider, to, test::leftButton, from, 1, true));
        slider.mouseUp (test::mouseEventOn (slider, to, test::leftButton, from, 1, true));
    }
};

struct BoundButton : Bound
{
    juce::AudioParameterBool on { "on", "On", false };
    juce::ToggleButton button;
    ButtonBinding binding { on, button };

    BoundButton() { button.onStateChange = [this] { ++shows; }; }
    juce::RangedAudioParameter& parameter() override { return on; }
    float shown() const override { return button.getToggleState() ? 1.0f : 0.0f; }
    void pickUp() override { binding.pickUp(); }

    void clickOrDrag() override
    {
        button.setBounds (0, 0, 40, 20);
        button.setVisible (true);
        const auto centre = button.getLocalBounds().getCentre().toFloat();
        juce::Component& c = button;
        c.mouseEnter (test::mouseEventOn (c, centre, {}, centre));
        c.mouseDown (test::mouseEventOn (c, centre, test::leftButton, centre));
        c.mouseUp (test::mouseEventOn (c, centre, test::leftButton, centre));
    }
};

struct BindingCase
{
    const char* name;
    std::function<std::unique_ptr<Bound>()> make;
    float otherValue; // a real value other than the default
};

std::ostream& operator<< (std::ostream& os, const BindingCase& c) { return os << c.name; }

const BindingCase bindingCases[] {
    { "Slider", [] { return std::make_unique<BoundSlider>(); }, 7.5f },
    { "Button", [] { return std::make_unique<BoundButton>(); }, 1.0f },
};

class ParameterBindings : public ::testing::TestWithParam<BindingCase>
{
protected:
    void setReal (float value)
    {
        auto& p = bound->parameter();
        p.setValueNotifyingHost (p.convertTo0to1 (value));
    }

    std::unique_ptr<Bound> bound = GetParam().make();
};

TEST_P (ParameterBindings, AChangeOnAnotherThreadCostsOnlyAFlagThereAndShowsAtThePickUp)
{
    ASSERT_TRUE (testing::mutexLockCountingWorks());
    const auto before = bound->shown();
    constexpr int changes = 200;
    long allocations = -1, deallocations = -1, locks = -1, waitsSleepsAndWrites = -1;

    std::thread audio ([&] {
        const testing::ScopedAllocationCounter counter;
        for (int i = 0; i < changes; ++i)
            setReal (i % 2 == 0 ? GetParam().otherValue : before);
        setReal (GetParam().otherValue);
        allocations = counter.allocations();
        deallocations = counter.deallocations();
        locks = counter.mutexLocks();
        waitsSleepsAndWrites = counter.waits() + counter.sleeps() + counter.writes();
    });
    audio.join();

    EXPECT_EQ (allocations, 0);
    EXPECT_EQ (deallocations, 0);
    EXPECT_EQ (waitsSleepsAndWrites, 0);
    EXPECT_EQ (locks, changes + 1) << "more than the parameter's own listener lock, once per change";
    EXPECT_EQ (bound->shown(), before) << "the control was touched off the message thread";
    EXPECT_EQ (bound->shows, 0);

    bound->pickUp();
    EXPECT_FLOAT_EQ (bound->shown(), GetParam().otherValue);
    EXPECT_EQ (bound->shows, 1) << "the changes collapse into one";

    bound->pickUp();
    EXPECT_EQ (bound->shows, 1) << "shown again without a change";
}

TEST_P (ParameterBindings, AChangeOnTheMessageThreadShowsAtOnce)
{
    setReal (GetParam().otherValue);
    EXPECT_FLOAT_EQ (bound->shown(), GetParam().otherValue);
    EXPECT_EQ (bound->shows, 1);
    bound->pickUp();
    EXPECT_EQ (bound->shows, 1);
}

TEST_P (ParameterBindings, TheUsersEditIsAGestureAndTheHostsValuesAreNotSentBack)
{
    test::ParameterGestureLog host (bound->parameter());
    bound->clickOrDrag();
    EXPECT_NE (bound->shown(), bound->parameter().convertFrom0to1 (bound->parameter().getDefaultValue()));
    EXPECT_EQ (host.gestureBegins, 1);
    EXPECT_EQ (host.gestureEnds, 1);
    EXPECT_EQ (host.writesOutsideGesture, 0);
    EXPECT_TRUE (host.log.startsWith ("bw") && host.log.endsWith ("e")) << host.log;

    // The host sets a value: the control shows it and sends nothing of its own.
    const auto logged = host.log;
    setReal (bound->parameter().convertFrom0to1 (bound->parameter().getDefaultValue()));
    EXPECT_EQ (host.log, logged + "w");
    EXPECT_FLOAT_EQ (bound->shown(), bound->parameter().convertFrom0to1 (bound->parameter().getDefaultValue()));
}

std::string caseName (const ::testing::TestParamInfo<BindingCase>& c) { return c.param.name; }

INSTANTIATE_TEST_SUITE_P (Controls, ParameterBindings, ::testing::ValuesIn (bindingCases), caseName);
} // namespace
} // namespace tolvar
