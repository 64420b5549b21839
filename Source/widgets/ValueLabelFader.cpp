/*
 * Hooks a slider's drag-start, value-change and drag-end callbacks so that they drive a small
 * state machine over a label. A 16 ms timer calls step, which advances fades from the WidgetClock
 * time elapsed since the current state began. Releasing the slider holds the value for holdMs and
 * then fades it out over fadeMs. After that, the idle text either fades back in or the label
 * hides. The destructor stops the timer and gives the saved callbacks back to the slider.
 */
#include "ValueLabelFader.h"

#include "EmbeddedFonts.h"
#include "WidgetClock.h"

#include <cmath>

namespace tolvar
{
ValueLabelFader::ValueLabelFader (juce::Slider& s, juce::Label& l, std::function<juce::String()> formatter,
                                  bool showIdle, juce::String idle, double holdSeconds, double fadeSeconds)
    : slider (&s), label (&l), valueText (std::move (formatter)), showIdleText (showIdle), idleText (std::move (idle)),
      holdMs (juce::jmax (0, (int) std::lround (holdSeconds * 1000.0))),
      fadeMs ([fadeSeconds] { const auto ms = (int) std::lround (fadeSeconds * 1000.0); return ms < 1 ? defaultFadeMs : ms; }()),
      font (makeFont (EmbeddedFace::JostBlack, 28.0f))
{
    l.setInterceptsMouseClicks (false, false);
    l.setFont (font);
    l.setColour (juce::Label::textColourId, textColour);

    if (showIdleText)
    {
        l.setVisible (true);
        l.setAlpha (1.0f);
        l.setText (idleText, juce::dontSendNotification);
        state = State::resting;
    }
    else
    {
        l.setText ({}, juce::dontSendNotification);
        l.setAlpha (0.0f);
        l.setVisible (false);
        state = State::hidden;
    }

    // The slider's own callbacks keep running first, so its other users are unaffected.
    previousOnValueChange = std::exchange (s.onValueChange, [this] { if (previousOnValueChange) previousOnValueChange(); valueChanged(); });
    // The lambdas capture this, so the destructor has to put the previous callbacks back. The
    // SafePointer skips that when the slider is already gone.
    previousOnDragStart = std::exchange (s.onDragStart, [this] { if (previousOnDragStart) previousOnDragStart(); dragStarted(); });
    previousOnDragEnd = std::exchange (s.onDragEnd, [this] { if (previousOnDragEnd) previousOnDragEnd(); dragEnded(); });
}

ValueLabelFader::~ValueLabelFader()
{
    stopTimer();

    if (slider != nullptr)
    {
        slider->onValueChange = std::move (previousOnValueChange);
        slider->onDragStart = std::move (previousOnDragStart);
        slider->onDragEnd = std::move (previousOnDragEnd);
    }
}

void ValueLabelFader::setLabelFont (juce::Font newFont, juce::Colour newColour)
{
    font = newFont;
    textColour = newColour;

    if (label != nullptr)
    {
        label->setFont (font);
        label->setColour (juce::Label::textColourId, textColour);
    }
}

juce::String ValueLabelFader::currentValueText() const
{
    return valueText != nullptr ? valueText() : juce::String();
}

void ValueLabelFader::enter (State newState)
{
    state = newState;
    stateStartMs = WidgetClock::now();
}

//==============================================================================
void ValueLabelFader::dragStarted()
{
    if (label == nullptr)
        return;

    active = true;
    label->setVisible (true);
    label->setText (currentValueText(), juce::dontSendNotification);

    // With idle text the label is already opaque, so the value replaces it at once without a fade.
    if (showIdleText)
    {
        label->setAlpha (1.0f);
        state = State::valueShown;
    }
    else
    {
        label->setAlpha (0.0f);
        enter (State::valueFadingIn);
    }

    startTimer (tickMs);
}

void ValueLabelFader::valueChanged()
{
    if (active && label != nullptr)
        label->setText (currentValueText(), juce::dontSendNotification);
}

void ValueLabelFader::dragEnded()
{
    if (label == nullptr)
        return;

    // This sets the label up completely, even when no drag start was seen, and every release
    // restarts the hold from now.
    label->setVisible (true);
    label->setAlpha (1.0f);
    label->setText (currentValueText(), juce::dontSendNotification);
    active = true;
    enter (State::valueHeld);
    startTimer (tickMs);
}

//==============================================================================
float ValueLabelFader::progress (int lengthMs) const
{
    // A zero length counts as finished, which avoids a division by zero. The unsigned subtraction
    // stays correct across a counter wrap. For example, 25 ms into the 50 ms fade-in gives 0.5.
    if (lengthMs < 1)
        return 1.0f;
    return juce::jlimit (0.0f, 1.0f, (float) (WidgetClock::now() - stateStartMs) / (float) lengthMs);
}

void ValueLabelFader::step()
{
    if (label == nullptr)
    {
        stopTimer();
        return;
    }

    switch (state)
    {
        case State::valueFadingIn:
        {
            const auto alpha = progress (valueFadeInMs);
            label->setAlpha (alpha);
            // The threshold ends the fade on the tick that reaches full progress, and alpha is
            // snapped to exactly 1 before the timer stops.
            if (alpha >= 0.999f)
            {
                label->setAlpha (1.0f);
                state = State::valueShown;
                stopTimer();
            }
            break;
        }

        case State::valueHeld:
            // The hold ends on the first tick at or past holdMs, so it can last up to one tick
            // longer than holdMs.
            if (WidgetClock::now() - stateStartMs >= (juce::uint32) holdMs)
                enter (State::valueFadingOut);
            break;

        case State::valueFadingOut:
        {
            const auto alpha = 1.0f - progress (fadeMs);
            label->setAlpha (alpha);
            if (alpha > 0.001f)
                break;

            // Once the value has faded out, slider value changes no longer update the label.
            active = false;
            if (! showIdleText)
            {
                label->setAlpha (0.0f);
                label->setVisible (false);
                label->setText ({}, juce::dontSendNotification);
                state = State::hidden;
                stopTimer();
            }
            else
            {
                label->setVisible (true);
                label->setText (idleText, juce::dontSendNotification);
                // The idle text starts transparent and fades in over the same fadeMs as the
                // fade-out.
                label->setAlpha (0.0f);
                enter (State::restingFadingIn);
            }
            break;
        }

        case State::restingFadingIn:
        {
            const auto alpha = progress (fadeMs);
            label->setAlpha (alpha);
            if (alpha >= 0.999f)
            {
                label->setAlpha (1.0f);
                state = State::resting;
                stopTimer();
            }
            break;
        }

        // States with nothing to animate just stop the timer.
        case State::hidden:
        case State::resting:
        case State::valueShown:
            stopTimer();
            break;
    }
}
} // namespace tolvar
