#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <map>

namespace tolvar
{
// Help that appears when the pointer rests on a control: a small card with the control's name, its
// current value and one line on what it does. It watches the pointer and the keys over an area (the
// editor's surface, which it lies on), shows after the pointer has rested on one control for restMs,
// follows the value while it shows, and hides on any click, wheel or key, when the pointer leaves the
// control, and whenever isBlocked answers true (a dialog or a list is open). After it was hidden by a
// click or key it waits until the pointer moves on to another control. Time is the WidgetClock's.
// Never takes a click. Message thread only.
class HoverHelp : public juce::Component, public juce::KeyListener, private juce::Timer
{
public:
    static constexpr int restMs = 700;
    static constexpr int tickMs = 50;
    static constexpr float stillPixels = 3.0f; // pointer movement that still counts as resting

    struct Entry
    {
        juce::String name, description;
        std::function<juce::String()> value; // empty: the control has no value to show
    };

    HoverHelp();
    ~HoverHelp() override;

    // Watches the pointer and keys over everything inside area, on which the help lies.
    void watch (juce::Component& area);

    // Gives a control (and whatever lies inside it) its help.
    void add (juce::Component& control, Entry entry);
    const Entry* entryFor (juce::Component& control) const;

    std::function<bool()> isBlocked;

    // One tick: shows the help once the pointer has rested long enough, keeps the value current, hides
    // it when blocked. The timer calls it; tests call it with a controlled clock.
    void step();
    void hide();

    bool isShowingHelp() const noexcept { return isVisible(); }
    juce::Component* getTarget() const noexcept { return target.getComponent(); }
    juce::String getShownValue() const { return shownValue; }

    void paint (juce::Graphics&) override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    using juce::Component::keyPressed;
    bool keyPressed (const juce::KeyPress&, juce::Component*) override;

private:
    void timerCallback() override { step(); }
    juce::Component* helpedControlAt (juce::Component* component) const;
    void pointerAt (const juce::MouseEvent&);
    void dismiss();
    void show();
    void layOutFor (juce::Component& control);
    juce::String currentValue() const;

    juce::Component::SafePointer<juce::Component> area;
    std::map<juce::Component*, Entry> entries;
    juce::Array<juce::Component::SafePointer<juce::Component>> listenedTo; // for keys

    juce::Component::SafePointer<juce::Component> target;    // the control under the pointer
    juce::Component::SafePointer<juce::Component> dismissed; // hidden by a click or key: not again until left
    juce::uint32 restStartMs = 0;
    juce::Point<float> restPosition;
    juce::String shownValue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HoverHelp)
};
} // namespace tolvar
