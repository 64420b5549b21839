#include "SettingsPlot.h"

#include "FrequencyResponse.h"
#include "LevelCurve.h"
#include "PlotStyle.h"
#include "RenderError.h"
#include "state/AtomicFile.h"

#include <iostream>

namespace tolvar::render
{
namespace
{
constexpr float margin = 20.0f, headerHeight = 100.0f, gap = 16.0f;
constexpr float panelHeight = (plotLayout::height - headerHeight - 2 * gap - margin) / 2.0f;
constexpr float spectrumWidth = 900.0f;

const juce::String minus (juce::CharPointer_UTF8 ("\xe2\x88\x92"));
const juce::String dot (juce::CharPointer_UTF8 (" \xc2\xb7 "));

juce::Rectangle<float> responseBounds() { return { margin, headerHeight, plotLayout::width - 2 * margin, panelHeight }; }

juce::Rectangle<float> lowerRow() { return { margin, headerHeight + panelHeight + gap, plotLayout::width - 2 * margin, panelHeight }; }

juce::String decibels (double db) { return (db < 0 ? minus : juce::String()) + juce::String (std::abs (db), 0) + " dBFS"; }

// Two significant digits below 10 %, so that a clean setting does not read "0.00 %".
juce::String percentText (double percent)
{
    if (percent < 1.0e-4)
        return "< 0.0001 %";
    if (percent >= 10.0)
        return juce::String (percent, 1) + " %";
    const auto decimals = std::max (2, 1 - (int) std::floor (std::log10 (percent)));
    return juce::String (percent, decimals) + " %";
}

juce::String frequencyName (double hz) { return hz >= 1000.0 ? juce::String (hz / 1000.0, 0) + " kHz" : juce::String ((int) hz) + " Hz"; }

void drawHeader (juce::Graphics& g, const SettingsName& name)
{
    const juce::Rectangle<float> bar (0.0f, 0.0f, (float) plotLayout::width, headerHeight - gap);
    g.setGradientFill (juce::ColourGradient (Palette::graphite, 0.0f, 0.0f, plotStyle::page, 0.0f, bar.getBottom(), false));
    g.fillRect (bar);
    g.setColour (plotStyle::minorGrid);
    g.fillRect (bar.withTop (bar.getBottom() - 1.0f));

    // The maker's mark: a purple ring around a light dot, then the product's name.
    const juce::Point<float> mark (margin + 22.0f, bar.getCentreY());
    g.setColour (plotStyle::accent);
    g.drawEllipse (juce::Rectangle<float> (30.0f, 30.0f).withCentre (mark), 6.0f);
    g.setColour (plotStyle::text);
    g.fillEllipse (juce::Rectangle<float> (9.0f, 9.0f).withCentre (mark));
    g.setFont (plotStyle::bold (27.0f));
    g.drawText ("Tolvar", juce::Rectangle<float> (mark.x + 28.0f, bar.getY(), 140.0f, bar.getHeight()), juce::Justification::centredLeft);

    g.setColour (plotStyle::majorGrid);
    g.fillRect (juce::Rectangle<float> (210.0f, bar.getY() + 20.0f, 1.0f, bar.getHeight() - 40.0f));

    const auto text = bar.withTrimmedLeft (236.0f).withTrimmedRight (margin);
    const bool hasDetail = name.detail.isNotEmpty();
    g.setColour (plotStyle::text);
    g.setFont (plotStyle::bold (29.0f));
    g.drawText (name.name, text.withHeight (hasDetail ? bar.getHeight() * 0.62f : bar.getHeight()),
                hasDetail ? juce::Justification::bottomLeft : juce::Justification::centredLeft);
    if (hasDetail)
    {
        g.setColour (plotStyle::quietText);
        g.setFont (plotStyle::light (16.0f));
        g.drawFittedText (name.detail, text.withTrimmedTop (bar.getHeight() * 0.64f).toNearestInt().withWidth (1000),
                          juce::Justification::topLeft, 1, 0.9f);
    }

    g.setColour (plotStyle::quietText);
    g.setFont (plotStyle::light (16.0f));
    g.drawText ("measured through the processor" + dot + "mono" + dot + "48 kHz", text, juce::Justification::centredRight);
}

void drawResponse (juce::Graphics& g, const SettingsMeasurements& m)
{
    const auto panel = responsePanel (m);
    panel.drawFrame (g);
    panel.drawCurve (g, m.dryResponse, plotStyle::secondaryTrace, 2.0f, true);
    panel.drawCurve (g, m.response, plotStyle::primaryTrace, 3.2f);
    panel.drawLegend (g, { { "processed", plotStyle::primaryTrace }, { "dry (0 % mix)", plotStyle::secondaryTrace, true } },
                      { &m.response, &m.dryResponse });
}

void drawSpectra (juce::Graphics& g, const SettingsMeasurements& m)
{
    // Room above the loudest line, so that no peak sits on the frame.
    double top = 0.0;
    for (const auto* tone : { &m.lowTone, &m.highTone })
        for (auto db : tone->harmonicsDb)
            top = std::max (top, std::ceil ((db + 4.0) / 20.0) * 20.0);

    const PlotPanel panel (lowerRow().withWidth (spectrumWidth), "Harmonic spectrum", "sines at " + decibels (toneLevelDb),
                           frequencyAxis(), decibelAxis (-140.0, top, 20.0, "level (dBFS)"));
    panel.drawFrame (g);

    std::vector<LegendEntry> legend;
    for (const auto* tone : { &m.lowTone, &m.highTone })
    {
        const auto colour = tone == &m.highTone ? plotStyle::primaryTrace : plotStyle::secondaryTrace;
        panel.drawPeakEnvelope (g, tone->spectrum, colour, 1.6f);
        for (size_t h = 0; h < tone->harmonicsDb.size(); ++h)
            panel.drawDot (g, tone->toneFrequency * (double) (h + 1), tone->harmonicsDb[h], colour, 7.0f);
        legend.push_back ({ frequencyName (tone->toneFrequency) + dot + "THD " + percentText (tone->thdPercent), colour });
    }
    panel.drawLegend (g, legend, { &m.lowTone.spectrum, &m.highTone.spectrum });
}

void drawLevels (juce::Graphics& g, const SettingsMeasurements& m)
{
    auto xAxis = decibelAxis (levelCurveLowestDb, levelCurveHighestDb, 6.0, "input level (dBFS)");
    auto [low, high] = niceRange ({ &m.levels.y, &m.levels.x }, 6.0, 54.0, -96.0, 36.0);
    const PlotPanel panel (lowerRow().withTrimmedLeft (spectrumWidth + gap), "Static level curve",
                           frequencyName (levelCurveTone) + " sine, RMS", xAxis, decibelAxis (low, high, 6.0, "output level (dBFS)"));
    panel.drawFrame (g);

    Curve unity;
    unity.add (levelCurveLowestDb, levelCurveLowestDb);
    unity.add (levelCurveHighestDb, levelCurveHighestDb);
    panel.drawCurve (g, unity, plotStyle::secondaryTrace, 2.0f, true);
    panel.drawCurve (g, m.levels, plotStyle::primaryTrace, 3.2f);
    for (size_t i = 0; i < m.levels.x.size(); i += 6)
        panel.drawDot (g, m.levels.x[i], m.levels.y[i], plotStyle::primaryTrace, 8.0f);
    panel.drawLegend (g, { { "processed", plotStyle::primaryTrace }, { "unity gain", plotStyle::secondaryTrace, true } },
                      { &m.levels, &unity });
}
} // namespace

SettingsMeasurements measureSettings (const RenderOptions& options)
{
    SettingsMeasurements m;
    SettingsProbe probe (options, Warnings::report);
    m.name = nameSettings (options, probe.getProcessor());
    m.response = measureFrequencyResponse (probe);
    m.lowTone = measureToneSpectrum (probe, 60.0);
    m.highTone = measureToneSpectrum (probe, 1000.0);
    m.levels = measureLevelCurve (probe);

    auto dryOptions = options;
    dryOptions.params.emplace_back ("globalMix", "0");
    SettingsProbe dryProbe (dryOptions, Warnings::quiet);
    m.dryResponse = measureFrequencyResponse (dryProbe);
    return m;
}

PlotPanel responsePanel (const SettingsMeasurements& m)
{
    // 6 dB steps, or 12 dB when that would crowd the axis.
    auto step = 6.0;
    auto [low, high] = niceRange ({ &m.response.y, &m.dryResponse.y }, step, 24.0, -60.0, 48.0);
    if (high - low > 48.0)
    {
        step = 12.0;
        std::tie (low, high) = niceRange ({ &m.response.y, &m.dryResponse.y }, step, 24.0, -72.0, 48.0);
    }
    return { responseBounds(), "Frequency response", "sweep at " + decibels (sweepLevelDb) + ", gain against the input",
             frequencyAxis(), decibelAxis (low, high, step, "gain (dB)") };
}

juce::Image drawSettingsPlot (const SettingsMeasurements& measurements)
{
    juce::Image image (juce::Image::RGB, plotLayout::width, plotLayout::height, true);
    juce::Graphics g (image);
    g.fillAll (plotStyle::page);
    drawHeader (g, measurements.name);
    drawResponse (g, measurements);
    drawSpectra (g, measurements);
    drawLevels (g, measurements);
    return image;
}

int plotSettings (const RenderOptions& options)
{
    const auto target = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (options.outputPath.c_str()));
    if (target.isDirectory())
        throw RenderError { "cannot write " + options.outputPath + ": it is a directory" };
    if (! target.getParentDirectory().isDirectory())
        throw RenderError { "cannot write " + options.outputPath + ": the folder does not exist" };

    const auto measurements = measureSettings (options);
    juce::MemoryOutputStream png;
    if (! juce::PNGImageFormat().writeImageToStream (drawSettingsPlot (measurements), png)
        || ! writeFileAtomically (target, png.getMemoryBlock()))
        throw RenderError { "cannot write " + options.outputPath };

    std::cout << "plotted " << measurements.name.name << " to " << options.outputPath << "\n";
    return 0;
}
} // namespace tolvar::render
