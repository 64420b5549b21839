#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>
#include <thread>

namespace tolvar
{
// Binds a control of the editor to a host parameter, both ways, without ever posting a message
// from the thread that changes the parameter.
//
// A parameter change is heard on whichever thread made it, the audio thread under host
// automation. Off the message thread the listener only sets an atomic flag: no lock, no
// allocation, no message. The editor's pick-up timer calls pickUp on the message thread, which
// then shows the parameter's current value. A change made on the message thread (a preset load,
// a host that automates there) is shown at once. Nothing is shown while nothing changes.
//
// The user's edits reach the parameter in host gestures: begin, set and end around a drag, one
// complete gesture for a click. As with JUCE's parameter attachments, a value is only sent when
// it differs from the parameter's.
class ParameterBinding final : private juce::AudioProcessorParameter::Listener
{
public:
    // `show` puts a value, in the parameter's real units, on the control; message thread only.
    ParameterBinding (juce::RangedAudioParameter&, std::function<void (float)> show);
    ~ParameterBinding() override;

    // Message thread: shows the parameter's current value if another thread changed it since.
    void pickUp();
    // Message thread: shows the parameter's current value now.
    void showCurrentValue();

    void beginGesture();
    void setAsPartOfGesture (float realValue);
    void endGesture();
    void setAsCompleteGesture (float realValue);

    juce::RangedAudioParameter& getParameter() const noexcept { return parameter; }

    // Called around each of the user's own edits (a gesture, a click), never for the host's
    // changes: what undo brackets as one step. Message thread.
    std::function<void()> onUserEditBegins, onUserEditEnds;

private:
    void parameterValueChanged (int, float newValue) override;
    void parameterGestureChanged (int, bool) override {}

    juce::RangedAudioParameter& parameter;
    const std::function<void (float)> show;
    const std::thread::id messageThread = std::this_thread::get_id(); // bindings are made on it
    std::atomic<bool> changedElsewhere { false };

    static_assert (std::atomic<bool>::is_always_lock_free);

    JUCE_DECLARE_NON_COPYABLE (ParameterBinding)
};

// A slider bound to a parameter: its range, value texts and double-click value are the
// parameter's; a drag is one gesture (the slider's drag start and end), typed values and the
// mouse wheel as the slider reports them.
class SliderBinding final : private juce::Slider::Listener
{
public:
    SliderBinding (juce::RangedAudioParameter&, juce::Slider&);
    ~SliderBinding() override;

    void pickUp() { binding.pickUp(); }
    ParameterBinding& getBinding() noexcept { return binding; }

private:
    void show (float realValue);
    void sliderValueChanged (juce::Slider*) override;
    void sliderDragStarted (juce::Slider*) override { binding.beginGesture(); }
    void sliderDragEnded (juce::Slider*) override { binding.endGesture(); }

    juce::Slider& slider;
    ParameterBinding binding;
    bool showing = false; // the value comes from the parameter: do not send it back

    JUCE_DECLARE_NON_COPYABLE (SliderBinding)
};

// A toggle button bound to an on/off parameter: a click is one complete gesture. Showing a
// change of the parameter also "clicks" the button, as JUCE's attachment does; its listeners
// tell the user's clicks apart themselves.
class ButtonBinding final : private juce::Button::Listener
{
public:
    ButtonBinding (juce::RangedAudioParameter&, juce::Button&);
    ~ButtonBinding() override;

    void pickUp() { binding.pickUp(); }
    ParameterBinding& getBinding() noexcept { return binding; }

private:
    void show (float realValue);
    void buttonClicked (juce::Button*) override;

    juce::Button& button;
    ParameterBinding binding;
    bool showing = false;

    JUCE_DECLARE_NON_COPYABLE (ButtonBinding)
};
} // namespace tolvar
