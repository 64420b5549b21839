/*
 * Measures the command line's settings through the processor, draws the picture and writes it as a
 * PNG. plotSettings checks the output path first, then measureSettings runs every test signal,
 * then drawSettingsPlot paints the header and the three panels onto one image in that order, and
 * writeWholeFile puts the encoded bytes in place through a temporary file. Warnings about panels
 * without a curve come only after the file is written.
 */
#include "SettingsPlot.h"

#include "Console.h"
#include "FrequencyResponse.h"
#include "LevelCurve.h"
#include "PlotStyle.h"
#include "RenderError.h"
#include "SettingsPanels.h"
#include "TemporaryOutput.h"

#include <iostream>

namespace tolvar::render
{
namespace
{
// The header bar is headerHeight minus gap tall, 84 px, and margin insets both its mark and its
// right-hand text.
constexpr float margin = 20.0f, headerHeight = 100.0f, gap = 16.0f;

// Separator joined between the notes on the header's right.
const juce::String dot (juce::CharPointer_UTF8 (" \xc2\xb7 "));

void drawHeader (juce::Graphics& g, const SettingsName& name)
{
    const juce::Rectangle<float> bar (0.0f, 0.0f, (float) plotLayout::width, headerHeight - gap);
    // Fades from graphite at the top to the page colour at the bar's bottom, so the bar runs into
    // the page; the 1 px line below marks its edge.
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
    // A 1 px divider at x = 210 between the mark and the settings' name, inset 20 px top and
    // bottom.
    g.fillRect (juce::Rectangle<float> (210.0f, bar.getY() + 20.0f, 1.0f, bar.getHeight() - 40.0f));

    const auto text = bar.withTrimmedLeft (236.0f).withTrimmedRight (margin);
    const bool hasDetail = name.detail.isNotEmpty();
    g.setColour (plotStyle::text);
    g.setFont (plotStyle::bold (29.0f));
    // With a detail line the name sits bottom-aligned in the top 62 % of the bar (about 52 of 84
    // px) and the detail starts at 64 %; without one the name is centred on the full height.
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

} // namespace

SettingsMeasurements measureSettings (const RenderOptions& options)
{
    SettingsMeasurements m;
    // The main probe reports problems with the settings; the dry probe below is built from the
    // same options and stays quiet, so each warning is printed once.
    SettingsProbe probe (options, Warnings::report);
    m.name = nameSettings (options, probe.getProcessor());
    m.response = measureFrequencyResponse (probe);
    m.lowTone = measureToneSpectrum (probe, 60.0);
    m.highTone = measureToneSpectrum (probe, 1000.0);
    m.levels = measureLevelCurve (probe);

    auto dryOptions = options;
    // Appends globalMix at 0 to a copy, leaving options unchanged for the measurements above.
    dryOptions.params.emplace_back ("globalMix", "0");
    SettingsProbe dryProbe (dryOptions, Warnings::quiet);
    m.dryResponse = measureFrequencyResponse (dryProbe);
    return m;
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
    // The path is checked before measuring, so a wrong target fails at once rather than after
    // every test signal has run.
    if (target.isDirectory())
        throw RenderError { "cannot write " + options.outputPath + ": it is a directory" };
    if (! target.getParentDirectory().isDirectory())
        throw RenderError { "cannot write " + options.outputPath + ": the folder does not exist" };

    const auto measurements = measureSettings (options);
    juce::MemoryOutputStream png;
    // Encoding into memory first means nothing reaches the disk unless the whole PNG exists.
    if (! juce::PNGImageFormat().writeImageToStream (drawSettingsPlot (measurements), png))
        throw RenderError { "cannot write " + options.outputPath + ": the picture could not be encoded" };
    writeWholeFile (target, png.getMemoryBlock());

    std::cout << "plotted " << measurements.name.name << " to " << options.outputPath << "\n";
    // These warnings follow the success line and leave the exit code at done.
    for (const auto& panel : panelsWithoutSignal (measurements))
        Console::standardError().warn ("the " + panel + " shows no curve: the processor gives " + "no output at these settings");
    return exitCode::done;
}
} // namespace tolvar::render
