/*
 * Sizes a card to fit its title and value, then fades it in, holds it and fades it out on a timer.
 * The alpha comes from WidgetClock time since the last show(), so ticks that come late do not
 * stretch the fade. paint() lays out the same widths that show() measured.
 */
#include "CommandNotice.h"

#include "EmbeddedFonts.h"
#include "Palette.h"
#include "PanelPainter.h"
#include "WidgetClock.h"

namespace tolvar
{
namespace
{
constexpr int paddingX = 16, gap = 10, height = 34;

juce::Font titleFont() { return makeFont (EmbeddedFace::MontserratMedium, 14.0f); }
juce::Font valueFont() { return makeFont (EmbeddedFace::MontserratBold, 16.0f); }
} // namespace

CommandNotice::CommandNotice()
{
    setInterceptsMouseClicks (false, false);
    setWantsKeyboardFocus (false);
    setOpaque (false);
    setVisible (false);
}

void CommandNotice::show (const juce::String& newTitle, const juce::String& newValue, juce::Point<int> centre)
{
    title = newTitle;
    value = newValue;
    // Example: a title 50 px wide and a value 30 px wide give ceil(50 + 10 + 30) + 32 = 122 px, at
    // a fixed height of 34.
    const auto width = (int) std::ceil (titleFont().getStringWidthFloat (title) + gap + valueFont().getStringWidthFloat (value))
                     + 2 * paddingX;
    setBounds (juce::Rectangle<int> (width, height).withCentre (centre));
    setTitle (title + " " + value);

    // A fresh start time means a second show() restarts the fade-in from zero.
    startMs = WidgetClock::now();
    setAlpha (0.0f);
    setVisible (true);
    toFront (false);
    repaint();
    startTimer (tickMs);
}

void CommandNotice::step()
{
    const auto elapsed = (int) (WidgetClock::now() - startMs);
    // After 100 + 1000 + 300 = 1400 ms the card hides and the timer stops.
    if (elapsed >= fadeInMs + holdMs + fadeOutMs)
    {
        stopTimer();
        setVisible (false);
        return;
    }

    // At 50 ms the alpha is 0.5, from 100 to 1100 ms it is 1, and at 1250 ms it is 1 - 150/300 =
    // 0.5.
    const auto alpha = elapsed < fadeInMs ? (float) elapsed / (float) fadeInMs
                     : elapsed < fadeInMs + holdMs ? 1.0f
                     : 1.0f - (float) (elapsed - fadeInMs - holdMs) / (float) fadeOutMs;
    setAlpha (juce::jlimit (0.0f, 1.0f, alpha));
}

void CommandNotice::paint (juce::Graphics& g)
{
    auto style = withDenseFill (modalPanelStyle());
    style.cornerRadius = (float) height / 2.0f;
    drawPanel (g, getLocalBounds().toFloat(), style);

    auto area = getLocalBounds().reduced (paddingX, 0);
    g.setColour (Palette::offWhite);
    g.setFont (titleFont());
    // The title gets exactly its measured width, so the value starts one gap after it, as show()
    // assumed.
    g.drawText (title, area.removeFromLeft ((int) std::ceil (titleFont().getStringWidthFloat (title))),
                juce::Justification::centredLeft, false);
    area.removeFromLeft (gap);
    g.setColour (juce::Colours::white);
    g.setFont (valueFont());
    g.drawText (value, area, juce::Justification::centredLeft, false);
}
} // namespace tolvar
