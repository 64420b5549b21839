#pragma once

#include "KnobValueText.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace tolvar
{
// The editor's knob: a slider drawn as a turning picture by the look-and-feel, with a value readout
// that shows while the knob is handled and fades out afterwards, a finer drag while Shift is held,
// and inline value entry on double-click.
//
// Properties read: "knob_type" (also picks the value font), "integerDisplay", "percentDisplay".
// Message thread only.
class InteractiveSlider : public juce::Slider, private juce::Timer
{
public:
    class InlineEditLabel;

    InteractiveSlider();
    ~InteractiveSlider() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void paint (juce::Graphics&) override;

    double getValueFromText (const juce::String& text) override;
    juce::String getTextFromValue (double value) override;

    juce::Font valueFont() const;
    KnobValueText textFormat() const;

    // One step of the readout's timer: the first tick after the hold starts the fade, later ticks
    // advance it. The timer calls this; tests call it directly with a controlled clock.
    void stepReadout();

    using juce::Timer::isTimerRunning;
    using juce::Timer::getTimerInterval;
    float getReadoutAlpha() const noexcept { return readoutAlpha; }
    bool isReadoutFading() const noexcept { return fading; }
    bool isEditing() const noexcept { return editing; }
    InlineEditLabel* getInlineLabel() const noexcept;
    // Closes an open inline entry without applying what was typed.
    void cancelInlineEdit();

    int dragPixels = 500;
    int fineDragPixels = 4000;
    float valueFontHeight = 18.0f;

    static constexpr int readoutHoldMs = 2500;
    static constexpr int readoutFadeMs = 500;
    static constexpr int readoutFadeTickMs = 33;

private:
    void timerCallback() override { stepReadout(); }
    void startedDragging() override { dragOpen = true; }
    void stoppedDragging() override { dragOpen = false; }

    void showReadoutThenFade();
    void useDragSensitivityFor (const juce::MouseEvent&);
    bool dragsIncrementally() const;
    void dragIncrementally (const juce::MouseEvent&);

    void openInlineEntry();
    void commitInlineEntry();
    void finishInlineEntry();
    void closeInlineLabel();
    void retireLabelLater();

    std::unique_ptr<InlineEditLabel> inlineLabel;
    std::vector<std::unique_ptr<InlineEditLabel>> retiredLabels; // hidden, deleted by a posted message
    bool fading = false;
    juce::uint32 fadeStartMs = 0;
    float readoutAlpha = 0.0f;
    bool editing = false;
    double valueBeforeEdit = 0.0;
    bool editCommitted = false;

    bool dragOpen = false;                       // JUCE's drag gesture is open
    double dragProportion = 0.0;                 // unsnapped position of the incremental drag
    juce::Point<float> lastDragPosition;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InteractiveSlider)
};

// The label that holds the inline entry field; transparent, centred, in the knob's value font.
class InteractiveSlider::InlineEditLabel : public juce::Label
{
public:
    class InlineConfirmTextEditor;

    InlineEditLabel (juce::Colour textColour, juce::Font font);

    juce::TextEditor* createEditorComponent() override;

    const juce::Colour textColour;
    const juce::Font font;
};

// The entry field: Return confirms through onConfirm, run after the key event has been handled so the
// field is never deleted while its own key handling is on the stack.
class InteractiveSlider::InlineEditLabel::InlineConfirmTextEditor : public juce::TextEditor
{
public:
    void returnPressed() override;

    std::function<void()> onConfirm;
};
} // namespace tolvar
