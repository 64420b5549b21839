/*
 * Gives widget tests a clock they move by hand, mouse events built directly for a component, named
 * button sets, a way to run posted messages, and a processor that counts parameter gestures.
 * ManualClock installs itself as WidgetClock's time source for as long as it lives, so any code
 * that reads WidgetClock sees only the times a test sets. mouseEventOn builds events aimed
 * straight at one component, bypassing any window or peer. ParameterGestureLog listens to one
 * parameter and records gesture begins, gesture ends and value writes, both as counts and as an
 * ordered string. GestureCountingHost creates one float parameter, attaches such a log to it and
 * exposes the log's counts as references; its audio, program and state methods are empty.
 */
#pragma once

#include "widgets/WidgetClock.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace tolvar::test
{
// A millisecond clock that only moves when a test moves it.
struct ManualClock
{
    juce::uint32 ms = 4'000'000'000u; // near the 32-bit wrap, so wrapping arithmetic is exercised
    WidgetClock::ScopedOverride guard { [this] { return ms; } };

    // Unsigned addition, so advancing past 2^32 wraps round to small values.
    void advance (int milliseconds) { ms += (juce::uint32) milliseconds; }
};

// downPosition, clicks and dragged let tests build drags and double clicks; event and originator
// are both the component, so positions are in its own coordinates.
inline juce::MouseEvent mouseEventOn (juce::Component& component, juce::Point<float> position,
                                      juce::ModifierKeys mods, juce::Point<float> downPosition,
                                      int clicks = 1, bool dragged = false)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &component, &component, now, downPosition, now,
                             clicks, dragged);
}

inline const juce::ModifierKeys leftButton { juce::ModifierKeys::leftButtonModifier };
inline const juce::ModifierKeys leftButtonShift { juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier };
inline const juce::ModifierKeys leftButtonAlt { juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier };

// Delivers posted messages (asynchronous callbacks) for a short while.
inline void deliverPostedMessages (int milliseconds = 30)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

// What a host sees of one parameter: its begin/end gestures and value writes, counted and in order.
class ParameterGestureLog : private juce::AudioProcessorParameter::Listener
{
public:
    // Registers in the constructor and unregisters in the destructor, so the log must not outlive
    // the parameter it watches.
    explicit ParameterGestureLog (juce::AudioProcessorParameter& p) : watched (p) { watched.addListener (this); }
    ~ParameterGestureLog() override { watched.removeListener (this); }

    int gestureBegins = 0, gestureEnds = 0, valueWrites = 0;
    int writesOutsideGesture = 0;
    juce::String log; // "b" begin, "e" end, "w" write, in order

private:
    void parameterValueChanged (int, float) override
    {
        ++valueWrites;
        log << "w";
        // Equal counts mean no gesture is open; e.g. the log "wbwe" holds two writes, one of them
        // outside a gesture.
        if (gestureBegins == gestureEnds)
            ++writesOutsideGesture;
    }

    void parameterGestureChanged (int, bool starting) override
    {
        // Chooses by reference which counter to increase.
        ++(starting ? gestureBegins : gestureEnds);
        log << (starting ? "b" : "e");
    }

    juce::AudioProcessorParameter& watched;
};

// A processor with one host parameter whose begin/end gestures and value writes are counted, as a
// host would see them.
class GestureCountingHost : public juce::AudioProcessor
{
public:
    // The initialiser list relies on parameter being declared before gestures, so the parameter
    // exists when the log attaches to it.
    explicit GestureCountingHost (juce::NormalisableRange<float> range = { 0.0f, 1.0f }, float initial = 0.0f)
        : parameter (addOwnedParameter (range, initial)), gestures (*parameter)
    {
    }

    // Owned by the processor once added; this pointer only refers to it.
    juce::AudioParameterFloat* const parameter;
    ParameterGestureLog gestures;
    // Aliases into the log so tests can read the counts straight from the host.
    int& gestureBegins = gestures.gestureBegins;
    int& gestureEnds = gestures.gestureEnds;
    int& valueWrites = gestures.valueWrites;
    int& writesOutsideGesture = gestures.writesOutsideGesture;
    juce::String& log = gestures.log;

    using juce::AudioProcessor::processBlock;
    const juce::String getName() const override { return "host"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

private:
    juce::AudioParameterFloat* addOwnedParameter (juce::NormalisableRange<float> range, float initial)
    {
        auto owned = std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "p", 1 }, "P", range, initial);
        auto* p = owned.get();
        // addParameter takes ownership of the raw pointer, so release hands it over and the kept
        // pointer stays valid for as long as the processor lives.
        addParameter (owned.release());
        return p;
    }
};
} // namespace tolvar::test
