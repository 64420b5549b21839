#pragma once

#include "KnobValueText.h"
#include "SliderGestures.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace tolvar
{
// The editor's knob: a slider drawn as a turning picture by the look-and-feel, with a value readout
// that shows while the knob is handled (dragged, turned with the wheel, reset) and fades out
// afterwards, a finer drag and wheel while Shift is held, a reset to the default on Ctrl-click (Cmd on
// macOS), and inline value entry on double-click. A typed text that is not a value for the knob keeps
// the old value and shows it on a red ground for a moment.
//
// Properties read: "knob_type" (also picks the value font), "integerDisplay", "percentDisplay",
// "decimals" (default 2).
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
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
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
    // True while the readout shows that a typed text was turned down.
    bool isShowingRejection() const noexcept { return showingRejection; }
    InlineEditLabel* getInlineLabel() const noexcept;
    // Closes an open inline entry without applying what was typed.
    void cancelInlineEdit();

    int dragPixels = 500;
    int fineDragPixels = 4000;
    float valueFontHeight = 18.0f;

    static constexpr int readoutHoldMs = 2500;
    static constexpr int readoutFadeMs = 500;
    static constexpr int readoutFadeTickMs = 33;
    static constexpr int rejectionShownMs = 900;

private:
    void timerCallback() override { stepReadout(); }
    void startedDragging() override { dragOpen = true; }
    void stoppedDragging() override { dragOpen = false; }

    void showReadoutThenFade();
    void showReadoutNow();
    void showRejection();
    void paintReadout (juce::Graphics&);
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
    bool entryRejected = false;   // the entry ended with a text that is not a value for the knob
    bool showingRejection = false;

    bool dragOpen = false;        // JUCE's drag gesture is open
    bool resetPress = false;      // the current press was a reset click: no drag follows
    IncrementalDrag drag;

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
