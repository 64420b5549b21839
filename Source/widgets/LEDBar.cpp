/*
 * A timer calls step every tickMs. step reads both channels from the shared levels, drops them to
 * silence once updateCount stops changing, and lets the displayed level fall at a limited rate. It
 * then eases each LED's brightness towards a target taken from thresholdsDb, and repaints only
 * when that shows. The layout is built lazily behind layoutValid; a resize rebuilds it and clears
 * the meter state.
 */
#include "LEDBar.h"

#include "Palette.h"

#include <cmath>

namespace tolvar
{
namespace
{
constexpr float ledDiameter = 17.0f;
constexpr float ledGap = 1.5f;
constexpr float heightForFullSize = 165.0f; // nine LEDs and eight gaps at full size
constexpr int ticksBeforeStale = 5;          // blocks stopped arriving: let the meter fall

// NaN or infinite levels are read as silence, so the ballistics and threshold comparisons always
// get a usable number.
float usableLevel (float db) { return std::isfinite (db) ? db : LEDBar::silenceDb; }
} // namespace

LEDBar::LEDBar (const MeterLevels& meterLevels, std::function<int()> channelCount)
    : lowColour (Palette::offWhite), midColour (Palette::purple), topColour (Palette::ledRed),
      levels (meterLevels), outputChannelCount (std::move (channelCount))
{
    resetMeterState();
    startTimer (tickMs);
}

LEDBar::~LEDBar()
{
    stopTimer();
}

void LEDBar::resetMeterState()
{
    leftDb = rightDb = silenceDb;
    leftBrightness.fill (0.0f);
    rightBrightness.fill (0.0f);
    // Starting from the current count means the staleness countdown begins now rather than
    // treating an old count as news.
    lastUpdateCount = levels.updateCount.load();
    staleTicks = 0;
}

void LEDBar::resized()
{
    resetMeterState();
    updateLayout();
    repaint();
}

void LEDBar::updateLayout()
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    // Scale is capped at 1, so the LEDs never grow past 17 px. Example: a height of 84 gives 82 /
    // 165 ≈ 0.497, so each LED is about 8.45 px across.
    const auto scale = juce::jmin (1.0f, juce::jmax (0.0f, h - 2.0f) / heightForFullSize);
    const auto d = ledDiameter * scale, g = ledGap * scale;

    const auto leftX = (juce::jmax (0.0f, w - 2.0f) - (2.0f * d + g)) / 2.0f + 1.0f;
    const auto rightX = leftX + d + g;
    const auto topY = (juce::jmax (0.0f, h - 2.0f) - (9.0f * d + 8.0f * g)) / 2.0f + 1.0f;

    for (int i = 0; i < numLeds; ++i)
    {
        // LED 0 is the lowest: i = 0 gets topY + 8 × (d + g).
        const auto y = topY + (float) (numLeds - 1 - i) * (d + g);
        leftLeds[(size_t) i] = { leftX, y, d, d };
        rightLeds[(size_t) i] = { rightX, y, d, d };
    }

    layoutValid = true;
}

juce::Rectangle<float> LEDBar::ledBounds (int channel, int led)
{
    if (! layoutValid)
        updateLayout();
    return (channel == 0 ? leftLeds : rightLeds)[(size_t) led];
}

//==============================================================================
void LEDBar::step()
{
    auto left = levels.levelDb[0].load();
    // With no channel-count function, or with a single output channel, the right column mirrors
    // the left.
    auto right = (outputChannelCount != nullptr && outputChannelCount() > 1) ? levels.levelDb[1].load() : left;
    const auto count = levels.updateCount.load();

    if (count == lastUpdateCount)
    {
        // After more than five unchanged ticks (about 96 ms), both levels read as silence.
        // fallOrRise still limits how fast the meter drops.
        if (++staleTicks > ticksBeforeStale)
            left = right = silenceDb;
    }
    else
    {
        lastUpdateCount = count;
        staleTicks = 0;
    }

    leftDb = fallOrRise (leftDb, usableLevel (left));
    rightDb = fallOrRise (rightDb, usableLevel (right));

    const bool leftChanged = updateColumn (leftBrightness, leftDb);
    const bool rightChanged = updateColumn (rightBrightness, rightDb);

    if (leftChanged || rightChanged)
        repaint();
}

float LEDBar::fallOrRise (float displayed, float incoming) const
{
    // A rise is taken at once; a fall is limited to 1.3125 dB per 16 ms tick, about 82 dB per
    // second.
    return incoming >= displayed ? incoming : juce::jmax (incoming, displayed - fallDbPerTick);
}

float LEDBar::targetBrightness (float levelDb, int led) const
{
    const auto threshold = thresholdsDb[(size_t) led];
    if (levelDb >= threshold)
        return 1.0f;

    if (led == 0)
        return 0.0f;

    const auto below = thresholdsDb[(size_t) led - 1];
    if (levelDb <= below)
        return 0.0f;

    // jmax guards against equal thresholds. Example: with thresholds -40 and -30 and a level of
    // -35, f = 0.5 and eased = 0.5, giving (0.42 / 0.92) × 0.82 + 0.1 ≈ 0.47. Partly lit LEDs stay
    // at or below 0.92, so only a level at the threshold lights an LED fully.
    const auto f = juce::jlimit (0.0f, 1.0f, (levelDb - below) / juce::jmax (threshold - below, 0.001f));
    const auto eased = f * f * (3.0f - 2.0f * f);
    if (eased < kneeThreshold)
        return 0.0f;

    const auto span = maxPartialBrightness - minPartialBrightness;
    return juce::jlimit (0.0f, maxPartialBrightness,
                         (eased - kneeThreshold) / (1.0f - kneeThreshold) * span + minPartialBrightness);
}

bool LEDBar::updateColumn (Column& column, float levelDb) const
{
    bool changedVisibly = false;

    for (int i = 0; i < numLeds; ++i)
    {
        auto& b = column[(size_t) i];
        const auto target = targetBrightness (levelDb, i);
        const auto before = b;

        // A rising LED closes 45% of the gap each tick and a falling one 15%. The snap below ends
        // the otherwise endless tiny steps.
        b += (target - b) * (target > b ? riseSmoothing : fallSmoothing);
        if (std::abs (b - target) < snapEpsilon)
            b = target;
        b = juce::jlimit (0.0f, 1.0f, b);

        changedVisibly = changedVisibly || std::abs (b - before) > repaintEpsilon;
    }

    return changedVisibly;
}

//==============================================================================
juce::Colour LEDBar::colourOf (int led) const
{
    // LEDs 0–4 take the low colour, 5–7 the mid colour, and 8 the top colour.
    return led <= 4 ? lowColour : (led <= 7 ? midColour : topColour);
}

void LEDBar::paint (juce::Graphics& g)
{
    if (! layoutValid)
        updateLayout();

    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    const auto unlit = Palette::slate.withAlpha ((juce::uint8) 230);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < numLeds; ++i)
        {
            const auto led = (channel == 0 ? leftLeds : rightLeds)[(size_t) i];
            // The dot is inset by 0.08 px on each side.
            const auto size = juce::jmax (0.0f, led.getWidth() - 0.16f);
            const juce::Rectangle<float> dot (led.getX() + 0.08f, led.getY() + 0.08f, size, size);

            g.setColour (unlit);
            g.fillEllipse (dot);

            const auto b = brightness (channel)[(size_t) i];
            // The colour is laid over the unlit dot, with its alpha set by the brightness.
            if (b > 0.001f)
            {
                g.setColour (colourOf (i).withAlpha ((juce::uint8) juce::roundToInt (b * 255.0f)));
                g.fillEllipse (dot);
            }
        }
}
} // namespace tolvar
