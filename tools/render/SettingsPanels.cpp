/*
 * Lays out and draws the three measurement panels of a settings plot: frequency response across
 * the top, harmonic spectrum and static level curve side by side below. Each place function builds
 * its PlotPanel through placeLegend, which adds headroom to the level axis until the legend finds
 * a place clear of the curves. The draw functions call the same place function, so the panel drawn
 * and the legend position are the ones placement chose. panelsWithoutSignal applies the same
 * silence tests as the notes the draw functions add, so a caller can report which panels show
 * nothing.
 */
#include "SettingsPanels.h"

#include "FrequencyResponse.h"
#include "LevelCurve.h"
#include "PlotStyle.h"

namespace tolvar::render
{
namespace
{
constexpr float margin = 20.0f, headerHeight = 100.0f, gap = 16.0f;
// Both rows get the same height: the plot height less the header, two gaps and the bottom margin,
// halved.
constexpr float panelHeight = (plotLayout::height - headerHeight - 2 * gap - margin) / 2.0f;
constexpr float spectrumWidth = 900.0f;
// After this many steps of added room placeLegend gives up and returns the panel with no legend
// place.
constexpr int mostExtraRoom = 24;

const juce::String minus (juce::CharPointer_UTF8 ("\xe2\x88\x92"));
const juce::String dot (juce::CharPointer_UTF8 (" \xc2\xb7 "));
const juce::String noSignal ("no output at these settings");

juce::Rectangle<float> responseBounds() { return { margin, headerHeight, plotLayout::width - 2 * margin, panelHeight }; }
juce::Rectangle<float> lowerRow() { return { margin, headerHeight + panelHeight + gap, plotLayout::width - 2 * margin, panelHeight }; }

// The minus held in minus is put before the magnitude of a negative value.
juce::String decibels (double db) { return (db < 0 ? minus : juce::String()) + juce::String (std::abs (db), 0) + " dBFS"; }

// Two significant digits below 10 %, so that a clean setting does not read "0.00 %".
juce::String percentText (double percent)
{
    if (! std::isfinite (percent))
        return "-";
    // Anything below 0.0001 % reads as that bound rather than as a number.
    if (percent < 1.0e-4)
        return "< 0.0001 %";
    if (percent >= 10.0)
        return juce::String (percent, 1) + " %";
    // Enough decimals to show two significant digits, never fewer than two: 0.0034 gives
    // floor(log10) -3 and 4 decimals, "0.0034 %"; 0.5 gives 2 decimals, "0.50 %"; 3.2 gives 1,
    // raised to 2, "3.20 %".
    const auto decimals = std::max (2, 1 - (int) std::floor (std::log10 (percent)));
    return juce::String (percent, decimals) + " %";
}

juce::String frequencyName (double hz) { return hz >= 1000.0 ? juce::String (hz / 1000.0, 0) + " kHz" : juce::String ((int) hz) + " Hz"; }

// A curve counts as silent when loudest finds no level in its y values; the notes and
// panelsWithoutSignal all use this test.
bool hasSignal (const Curve& curve) { return loudest ({ &curve.y }).has_value(); }

// A level axis over the values and, for the legend, room of `extra` steps of 6 dB above them.
PlotAxis levelAxis (std::vector<const std::vector<double>*> values, int extra, double minSpan, std::initializer_list<double> steps,
                    int maxLines, const juce::String& title)
{
    std::vector<double> room;
    // An extra point at the loudest value plus 6 dB per step joins the fitted values, so the range
    // reaches above the curves: a top of -3 dB with extra 2 adds a point at 9 dB. With extra 0 or
    // no loudest value, nothing is added.
    if (const auto top = loudest (values); top && extra > 0)
        room.push_back (*top + 6.0 * extra);
    values.push_back (&room);
    // When no range fits, the axis falls back to -60 to 0 dB in 12 dB steps.
    const auto range = fitDecibelRange (values, minSpan, steps, maxLines).value_or (DecibelRange { -60.0, 0.0, 12.0 });
    return decibelAxis (range.low, range.high, range.step, title);
}

// The panel that makePanel builds with the least extra room at the top that frees a corner for
// the legend.
// Room above the loudest harmonic (and `extra` steps more for the legend), down to -140 dBFS or
// 140 dB below the top, whichever is lower: the peaks sit under the top, the measurement's own
// noise floor may fall below the bottom.
PlotAxis spectrumAxis (double loudestHarmonic, int extra)
{
    // For example a loudest harmonic of -7 dBFS with extra 0 gives top 0, bottom -140 and 20 dB
    // steps; with extra 6 the top is 120, the span 260 exceeds 240, so steps become 40 dB and the
    // bottom floors to -160.
    const auto top = std::ceil ((loudestHarmonic + 4.0) / 20.0) * 20.0 + 20.0 * extra;
    const auto step = top - std::min (-140.0, top - 140.0) > 240.0 ? 40.0 : 20.0;
    const auto bottom = std::floor (std::min (-140.0, top - 140.0) / step) * step;
    return decibelAxis (bottom, top, step, "level (dBFS)");
}

template <typename MakePanel>
PlacedPanel placeLegend (const MakePanel& makePanel, const std::vector<LegendEntry>& entries, const std::vector<const Curve*>& avoid)
{
    // Each pass rebuilds the whole panel with one more step of room, so the legend is searched for
    // on the same axes that will be drawn.
    for (int extra = 0;; ++extra)
    {
        auto panel = makePanel (extra);
        auto box = panel.findLegendPlace (entries, avoid);
        // At mostExtraRoom the panel is returned even without a place; box stays empty and the
        // draw functions then skip the legend.
        if (box || extra == mostExtraRoom)
            return { std::move (panel), box };
    }
}

const std::vector<LegendEntry> responseLegend { { "processed", plotStyle::primaryTrace },
                                                { "dry (0 % mix)", plotStyle::secondaryTrace, true } };

std::vector<LegendEntry> spectraLegend (const SettingsMeasurements& m)
{
    std::vector<LegendEntry> legend;
    for (const auto* tone : { &m.lowTone, &m.highTone })
        legend.push_back ({ frequencyName (tone->toneFrequency) + dot + "THD " + percentText (tone->thdPercent),
                            tone == &m.highTone ? plotStyle::primaryTrace : plotStyle::secondaryTrace });
    return legend;
}

const std::vector<LegendEntry> levelsLegend { { "processed", plotStyle::primaryTrace }, { "unity gain", plotStyle::secondaryTrace, true } };
} // namespace

PlacedPanel placeResponse (const SettingsMeasurements& m)
{
    const auto make = [&m] (int extra) {
        return PlotPanel (responseBounds(), "Frequency response", "sweep at " + decibels (sweepLevelDb) + ", gain against the input",
                          frequencyAxis(), levelAxis ({ &m.response.y, &m.dryResponse.y }, extra, 24.0, { 6.0, 12.0, 24.0, 48.0 }, 8, "gain (dB)"));
    };
    // The legend must clear both curves, not only the processed one.
    return placeLegend (make, responseLegend, { &m.response, &m.dryResponse });
}

PlacedPanel placeSpectra (const SettingsMeasurements& m)
{
    // The spectrum axis follows the loudest harmonic of either tone; when neither has one,
    // toneLevelDb takes its place.
    const auto top = loudest ({ &m.lowTone.harmonicsDb, &m.highTone.harmonicsDb }).value_or (toneLevelDb);
    const auto make = [&] (int extra) {
        return PlotPanel (lowerRow().withWidth (spectrumWidth), "Harmonic spectrum", "sines at " + decibels (toneLevelDb), frequencyAxis(),
                          spectrumAxis (top, extra));
    };
    return placeLegend (make, spectraLegend (m), { &m.lowTone.spectrum, &m.highTone.spectrum });
}

PlacedPanel placeLevels (const SettingsMeasurements& m)
{
    const auto unity = unityGain();
    const auto make = [&] (int extra) {
        return PlotPanel (lowerRow().withTrimmedLeft (spectrumWidth + gap), "Static level curve", frequencyName (levelCurveTone) + " sine, RMS",
                          decibelAxis (levelCurveLowestDb, levelCurveHighestDb, 6.0, "input level (dBFS)"),
                          levelAxis ({ &m.levels.y, &unity.y }, extra, 54.0, { 6.0, 12.0, 24.0, 48.0 }, 12, "output level (dBFS)"));
    };
    // The unity line is one of the curves the legend must clear, like the measured levels.
    return placeLegend (make, levelsLegend, { &m.levels, &unity });
}

Curve unityGain()
{
    Curve unity;
    // Two points from the lowest to the highest measured input level, with output equal to input,
    // make the diagonal.
    unity.add (levelCurveLowestDb, levelCurveLowestDb);
    unity.add (levelCurveHighestDb, levelCurveHighestDb);
    return unity;
}

// Only the panel is kept; the legend place found with it is dropped.
PlotPanel responsePanel (const SettingsMeasurements& m) { return placeResponse (m).panel; }

void drawResponse (juce::Graphics& g, const SettingsMeasurements& m)
{
    const auto placed = placeResponse (m);
    const auto& panel = placed.panel;
    panel.drawFrame (g);
    // The dry reference is drawn first so the processed curve lies over it.
    panel.drawCurve (g, m.dryResponse, plotStyle::secondaryTrace, 2.0f, true);
    panel.drawCurve (g, m.response, plotStyle::primaryTrace, 3.2f);
    if (! hasSignal (m.response))
        panel.drawNote (g, "processed: " + noSignal);
    if (placed.legend)
        panel.drawLegend (g, responseLegend, *placed.legend);
}

void drawSpectra (juce::Graphics& g, const SettingsMeasurements& m)
{
    const auto placed = placeSpectra (m);
    const auto& panel = placed.panel;
    panel.drawFrame (g);

    for (const auto* tone : { &m.lowTone, &m.highTone })
    {
        const auto colour = tone == &m.highTone ? plotStyle::primaryTrace : plotStyle::secondaryTrace;
        panel.drawPeakEnvelope (g, tone->spectrum, colour, 1.6f);
        for (size_t h = 0; h < tone->harmonicsDb.size(); ++h)
            panel.drawDot (g, tone->toneFrequency * (double) (h + 1), tone->harmonicsDb[h], colour, 7.0f);
    }
    // The note appears only when both tones show nothing; a single silent tone gets no note.
    if (! hasSignal (m.lowTone.spectrum) && ! hasSignal (m.highTone.spectrum))
        panel.drawNote (g, noSignal);
    if (placed.legend)
        panel.drawLegend (g, spectraLegend (m), *placed.legend);
}

void drawLevels (juce::Graphics& g, const SettingsMeasurements& m)
{
    const auto placed = placeLevels (m);
    const auto& panel = placed.panel;
    const auto unity = unityGain();
    panel.drawFrame (g);
    panel.drawCurve (g, unity, plotStyle::secondaryTrace, 2.0f, true);
    panel.drawCurve (g, m.levels, plotStyle::primaryTrace, 3.2f);
    // A dot marks every sixth measured point, starting with the first.
    for (size_t i = 0; i < m.levels.x.size(); i += 6)
        panel.drawDot (g, m.levels.x[i], m.levels.y[i], plotStyle::primaryTrace, 8.0f);
    if (! hasSignal (m.levels))
        panel.drawNote (g, "processed: " + noSignal);
    if (placed.legend)
        panel.drawLegend (g, levelsLegend, *placed.legend);
}

std::vector<std::string> panelsWithoutSignal (const SettingsMeasurements& m)
{
    std::vector<std::string> silent;
    if (! hasSignal (m.response))
        silent.push_back ("frequency response");
    // As in drawSpectra, the spectrum counts as silent only when both tones are.
    if (! hasSignal (m.lowTone.spectrum) && ! hasSignal (m.highTone.spectrum))
        silent.push_back ("harmonic spectrum");
    if (! hasSignal (m.levels))
        silent.push_back ("static level curve");
    return silent;
}
} // namespace tolvar::render
