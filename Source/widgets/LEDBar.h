#pragma once

#include "../dsp/MeterLevels.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

namespace tolvar
{
// The output meter: two columns (left, right) of nine round LEDs. It polls the levels the audio thread
// publishes after every block, lets the displayed level fall at a limited rate, and lights each LED
// fully, partly or not at all, so the meter moves smoothly rather than in steps. Message thread only;
// the levels are read lock-free.
class LEDBar : public juce::Component, private juce::Timer
{
public:
    static constexpr int numLeds = 9;
    static constexpr int tickMs = 16;
    static constexpr float silenceDb = -100.0f;

    // levels must outlive the meter; outputChannelCount tells whether there is a right channel.
    LEDBar (const MeterLevels& levels, std::function<int()> outputChannelCount);
    ~LEDBar() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    // One 16 ms meter tick: read the levels, apply the ballistics, update the brightnesses.
    void step();

    // The brightness an LED settles at for a displayed level (before smoothing).
    float targetBrightness (float levelDb, int led) const;

    using Column = std::array<float, numLeds>;
    const Column& brightness (int channel) const noexcept { return channel == 0 ? leftBrightness : rightBrightness; }
    float displayedLevelDb (int channel) const noexcept { return channel == 0 ? leftDb : rightDb; }
    juce::Rectangle<float> ledBounds (int channel, int led);

    using juce::Timer::isTimerRunning;

    juce::Colour lowColour, midColour, topColour;
    std::array<float, numLeds> thresholdsDb { -50.0f, -40.0f, -30.0f, -24.0f, -18.0f, -12.0f, -7.0f, -3.0f, -0.5f };

    float fallDbPerTick = 1.3125f;
    float riseSmoothing = 0.45f;
    float fallSmoothing = 0.15f;
    float kneeThreshold = 0.08f;
    float minPartialBrightness = 0.1f;
    float maxPartialBrightness = 0.92f;
    float snapEpsilon = 0.002f;
    float repaintEpsilon = 0.003f;

private:
    void timerCallback() override { step(); }
    void resetMeterState();
    void updateLayout();
    float fallOrRise (float displayed, float incoming) const;
    bool updateColumn (Column& column, float levelDb) const; // true when an LED changed visibly
    juce::Colour colourOf (int led) const;

    const MeterLevels& levels;
    std::function<int()> outputChannelCount;

    bool layoutValid = false;
    std::array<juce::Rectangle<float>, numLeds> leftLeds, rightLeds;
    Column leftBrightness {}, rightBrightness {};
    int lastUpdateCount = 0;
    int staleTicks = 0;
    float leftDb = silenceDb, rightDb = silenceDb;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LEDBar)
};
} // namespace tolvar
