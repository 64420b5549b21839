/*
 * Implements the two-way bindings: ParameterBinding listens to one parameter and shows its value
 * at once on the message thread, or raises a flag for pickUp when the change comes from another
 * thread, and it wraps the user's edits in host gestures. SliderBinding and ButtonBinding each own
 * a ParameterBinding whose show callback writes into their control with a showing flag raised, so
 * the control's synchronous change callback does not send the value straight back. Both add their
 * control listener last in the constructor and remove it in the destructor.
 */
#include "editor/ParameterBinding.h"

namespace tolvar
{
ParameterBinding::ParameterBinding (juce::RangedAudioParameter& p, std::function<void (float)> showValue)
    : parameter (p), show (std::move (showValue))
{
    parameter.addListener (this);
}

ParameterBinding::~ParameterBinding() { parameter.removeListener (this); }

// Any thread. The parameter's listener lock is held while this runs, so the binding cannot go
// away meanwhile (removeListener waits for it).
void ParameterBinding::parameterValueChanged (int, float newValue)
{
    // The id is compared with the one captured when the binding was made; other threads only raise
    // the flag, and newValue is dropped because pickUp reads the parameter afresh.
    if (std::this_thread::get_id() != messageThread)
    {
        changedElsewhere.store (true, std::memory_order_release);
        return;
    }

    // The flag stays as it is: a change from another thread that came first is shown again at the
    // next pick-up as the parameter's value then, which is the latest.
    show (parameter.convertFrom0to1 (newValue));
}

void ParameterBinding::pickUp()
{
    // The relaxed load avoids a read-modify-write on every timer tick while nothing changed; only
    // a raised flag is exchanged, with acquire ordering that pairs with the release store.
    if (changedElsewhere.load (std::memory_order_relaxed) && changedElsewhere.exchange (false, std::memory_order_acquire))
        showCurrentValue();
}

void ParameterBinding::showCurrentValue() { show (parameter.convertFrom0to1 (parameter.getValue())); }

void ParameterBinding::beginGesture()
{
    // The edit-begins hook runs before the host hears the gesture begin, and the edit-ends hook
    // runs after it ends, so what they bracket encloses the whole host gesture.
    if (onUserEditBegins)
        onUserEditBegins();
    parameter.beginChangeGesture();
}

void ParameterBinding::endGesture()
{
    parameter.endChangeGesture();
    if (onUserEditEnds)
        onUserEditEnds();
}

void ParameterBinding::setAsPartOfGesture (float realValue)
{
    const auto value = parameter.convertTo0to1 (realValue);
    // The comparison is made in normalised 0..1 after conversion, so a value that maps to the
    // parameter's current position sends nothing; setAsCompleteGesture then begins no gesture at
    // all.
    if (parameter.getValue() != value)
        parameter.setValueNotifyingHost (value);
}

void ParameterBinding::setAsCompleteGesture (float realValue)
{
    const auto value = parameter.convertTo0to1 (realValue);
    if (parameter.getValue() == value)
        return;
    beginGesture();
    parameter.setValueNotifyingHost (value);
    endGesture();
}

//==============================================================================
namespace
{
// The parameter's range for a slider in plain units: the parameter's own mapping, interval and
// skew, applied between whatever ends the slider has (it may move them).
juce::NormalisableRange<double> sliderRangeOf (const juce::RangedAudioParameter& parameter)
{
    auto range = parameter.getNormalisableRange();
    // Each conversion lambda holds its own copy of the parameter's range and overwrites its ends
    // with the slider's before converting, so the mapping and snapping follow ends the slider may
    // change.
    auto between = [range] (double start, double end) mutable -> juce::NormalisableRange<float>& {
        range.start = (float) start;
        range.end = (float) end;
        return range;
    };

    juce::NormalisableRange<double> result {
        (double) range.start, (double) range.end,
        [between] (double start, double end, double normalised) mutable { return (double) between (start, end).convertFrom0to1 ((float) normalised); },
        [between] (double start, double end, double real) mutable { return (double) between (start, end).convertTo0to1 ((float) real); },
        [between] (double start, double end, double real) mutable { return (double) between (start, end).snapToLegalValue ((float) real); }
    };
    // The three functions alone do not carry these settings, so they are copied onto the double
    // range too.
    result.interval = range.interval;
    result.skew = range.skew;
    result.symmetricSkew = range.symmetricSkew;
    return result;
}
} // namespace

SliderBinding::SliderBinding (juce::RangedAudioParameter& parameter, juce::Slider& s)
    : slider (s), binding (parameter, [this] (float value) { show (value); })
{
    // Text goes through the parameter in both directions: typed text is parsed to 0..1 and
    // converted to real units, and shown text is the parameter's own text for the normalised
    // value.
    slider.valueFromTextFunction = [&parameter] (const juce::String& text) {
        return (double) parameter.convertFrom0to1 (parameter.getValueForText (text));
    };
    slider.textFromValueFunction = [&parameter] (double value) {
        return parameter.getText (parameter.convertTo0to1 ((float) value), 0);
    };
    slider.setDoubleClickReturnValue (true, parameter.convertFrom0to1 (parameter.getDefaultValue()));
    slider.setNormalisableRange (sliderRangeOf (parameter));

    // The listener is added only afterwards, so showing the first value and refreshing the
    // slider's display send nothing to the parameter.
    binding.showCurrentValue();
    slider.valueChanged();
    slider.addListener (this);
}

SliderBinding::~SliderBinding() { slider.removeListener (this); }

void SliderBinding::show (float realValue)
{
    // ScopedValueSetter restores showing's previous value on exit, so the synchronous
    // sliderValueChanged caused by setValue sees it raised and sends nothing back.
    const juce::ScopedValueSetter<bool> fromParameter (showing, true);
    slider.setValue (realValue, juce::sendNotificationSync);
}

void SliderBinding::sliderValueChanged (juce::Slider*)
{
    // Only changes that did not come from the parameter are sent, each as part of a gesture whose
    // begin and end come from the drag callbacks.
    if (! showing)
        binding.setAsPartOfGesture ((float) slider.getValue());
}

//==============================================================================
ButtonBinding::ButtonBinding (juce::RangedAudioParameter& parameter, juce::Button& b)
    : button (b), binding (parameter, [this] (float value) { show (value); })
{
    binding.showCurrentValue();
    button.addListener (this);
}

ButtonBinding::~ButtonBinding() { button.removeListener (this); }

void ButtonBinding::show (float realValue)
{
    const juce::ScopedValueSetter<bool> fromParameter (showing, true);
    // Any real value of 0.5 or more counts as on; with a synchronous notification the resulting
    // buttonClicked runs while the flag is still raised.
    button.setToggleState (realValue >= 0.5f, juce::sendNotificationSync);
}

void ButtonBinding::buttonClicked (juce::Button*)
{
    if (! showing)
        binding.setAsCompleteGesture (button.getToggleState() ? 1.0f : 0.0f);
}
} // namespace tolvar
