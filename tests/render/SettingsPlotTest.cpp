// --plot: what the plots show is measured through the processor, and agrees with measuring the
// processor directly with steady tones; the picture is a PNG that shows those values where its
// axes say.

#include "FrequencyResponse.h"
#include "HarmonicSpectrum.h"
#include "LevelCurve.h"
#include "ProcessorSetup.h"
#include "RendererProcess.h"
#include "SettingsName.h"
#include "SettingsPanels.h"
#include "SettingsPlot.h"
#include "widgets/Palette.h"

#include <gtest/gtest.h>

namespace tolvar::testing
{
namespace
{
using namespace tolvar::render;

constexpr double fs = 48000.0;

RenderOptions withParams (std::vector<std::pair<std::string, std::string>> params)
{
    RenderOptions options;
    options.params = std::move (params);
    return options;
}

// A HI band at 1 kHz with some drive: a clear peak at its centre.
const auto hiBandAt1k = withParams ({ { "mainDriveFrequency", "1000" }, { "mainDriveSaturation", "50" } });

// Independent of the plot's own code: a plain processor, a steady sine, and the DFT of the
// output at exactly the given frequencies over whole periods of the tone.
struct DirectMeasurement
{
    explicit DirectMeasurement (const RenderOptions& options)
    {
        juce::AudioProcessor::BusesLayout mono;
        mono.inputBuses.add (juce::AudioChannelSet::mono());
        mono.outputBuses.add (juce::AudioChannelSet::mono());
        processor.setBusesLayout (mono);
        for (const auto& [id, value] : options.params)
            EXPECT_EQ (applyParameter (processor, id, value), "");
    }

    // Peak levels in dBFS at the given multiples of the tone, after a second of settling.
    std::vector<double> levels (double frequency, double levelDb, std::initializer_list<int> multiples)
    {
        const int settle = 48000, measured = 48000; // whole periods of 60 Hz, 100 Hz and 1 kHz
        juce::AudioBuffer<float> audio (1, settle + measured);
        const auto amplitude = std::pow (10.0, levelDb / 20.0);
        for (int i = 0; i < audio.getNumSamples(); ++i)
            audio.setSample (0, i, (float) (amplitude * std::sin (2.0 * juce::MathConstants<double>::pi * frequency * i / fs)));

        processor.prepareToPlay (fs, 512);
        juce::MidiBuffer midi;
        for (int start = 0; start < audio.getNumSamples(); start += 512)
        {
            juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), 1, start, std::min (512, audio.getNumSamples() - start));
            processor.processBlock (block, midi);
        }

        std::vector<double> result;
        for (auto m : multiples)
        {
            double re = 0.0, im = 0.0;
            for (int i = settle; i < audio.getNumSamples(); ++i)
            {
                const auto phase = 2.0 * juce::MathConstants<double>::pi * frequency * m * i / fs;
                re += audio.getSample (0, i) * std::cos (phase);
                im += audio.getSample (0, i) * std::sin (phase);
            }
            result.push_back (20.0 * std::log10 (2.0 * std::hypot (re, im) / measured));
        }
        return result;
    }

    TolvarAudioProcessor processor;
};

double valueAt (const Curve& curve, double x)
{
    for (size_t i = 1; i < curve.x.size(); ++i)
        if (curve.x[i] >= x)
        {
            const auto t = std::log (x / curve.x[i - 1]) / std::log (curve.x[i] / curve.x[i - 1]);
            return curve.y[i - 1] + t * (curve.y[i] - curve.y[i - 1]);
        }
    return curve.y.back();
}

class SettingsPlot : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ (setenv ("TOLVAR_PRESETS_ROOT", scratch.get().getChildFile ("presets").getFullPathName().toRawUTF8(), 1), 0); }

    ScratchFolder scratch { "tolvar-render-plot" };
};

TEST_F (SettingsPlot, DryPathMeasuresFlatAndUnchanged)
{
    SettingsProbe dry (withParams ({ { "globalMix", "0" } }), Warnings::quiet);

    const auto response = measureFrequencyResponse (dry);
    ASSERT_EQ (response.x.front(), 20.0);
    ASSERT_NEAR (response.x.back(), 20000.0, 1.0e-6);
    for (size_t i = 0; i < response.x.size(); ++i)
        ASSERT_NEAR (response.y[i], 0.0, 0.05) << response.x[i] << " Hz";

    for (const auto frequency : { 60.0, 1000.0 })
    {
        const auto tone = measureToneSpectrum (dry, frequency);
        EXPECT_NEAR (tone.harmonicsDb.front(), toneLevelDb, 0.01) << frequency;
        EXPECT_LT (tone.thdPercent, 1.0e-3) << frequency;
    }

    const auto levels = measureLevelCurve (dry);
    ASSERT_EQ (levels.x.size(), 55u);
    for (size_t i = 0; i < levels.x.size(); ++i)
        EXPECT_NEAR (levels.y[i], levels.x[i], 0.02) << levels.x[i] << " dBFS in";
}

TEST_F (SettingsPlot, ResponseAtTheHiBandCentreMatchesASteadyTone)
{
    SettingsProbe probe (hiBandAt1k, Warnings::quiet);
    const auto response = measureFrequencyResponse (probe);
    const auto direct = DirectMeasurement (hiBandAt1k).levels (1000.0, sweepLevelDb, { 1 }).front() - sweepLevelDb;

    EXPECT_GT (direct, 3.0) << "the setting must show a peak for this to mean anything";
    EXPECT_NEAR (valueAt (response, 1000.0), direct, 0.2);
    EXPECT_GT (valueAt (response, 1000.0), valueAt (response, 100.0) + 3.0) << "a peak, not a shelf";
}

TEST_F (SettingsPlot, HarmonicsAndLevelsMatchSteadyTones)
{
    // Driven hard into the limiter: plenty of harmonics, and a curve that bends.
    const auto driven = withParams ({ { "inputGain", "18" }, { "clipMode", "AGGRO" }, { "mainDriveSaturation", "60" } });
    SettingsProbe probe (driven, Warnings::quiet);
    DirectMeasurement direct (driven);

    for (const auto frequency : { 60.0, 1000.0 })
    {
        SCOPED_TRACE (frequency);
        const auto tone = measureToneSpectrum (probe, frequency);
        const auto expected = direct.levels (frequency, toneLevelDb, { 1, 2, 3, 5 });
        EXPECT_NEAR (tone.harmonicsDb[0], expected[0], 0.05);
        for (size_t k : { 1u, 2u })
        {
            if (expected[k] > -100.0)
            {
                EXPECT_NEAR (tone.harmonicsDb[k], expected[k], 0.5) << "harmonic " << k + 1;
            }
        }
        EXPECT_NEAR (tone.harmonicsDb[4], expected[3], 0.5) << "harmonic 5";
        EXPECT_GT (tone.thdPercent, 0.1);
    }

    const auto levels = measureLevelCurve (probe);
    for (const auto inputDb : { -36.0, -12.0, 6.0 })
    {
        // A limited tone is no longer a sine: compare the fundamental's level only where the
        // curve is nearly linear, and the RMS level must not be below it anywhere.
        const auto fundamental = direct.levels (levelCurveTone, inputDb, { 1 }).front();
        const auto index = (size_t) (inputDb - levelCurveLowestDb);
        ASSERT_EQ (levels.x[index], inputDb);
        EXPECT_GE (levels.y[index], fundamental - 0.05) << inputDb;
        if (inputDb < -30.0)
        {
            EXPECT_NEAR (levels.y[index], fundamental, 0.1) << inputDb;
        }
    }
}

TEST_F (SettingsPlot, NamesThePresetOrCustomSettings)
{
    struct Case
    {
        RenderOptions options;
        const char* name;
        const char* detail;
    };
    RenderOptions kick;
    kick.presetKey = "Factory/Kick Drum Huge";
    auto kickChanged = kick;
    kickChanged.params = { { "tol", "3" } };
    kickChanged.settings = { { "v3Enabled", "1" } };

    const Case cases[] {
        { {}, "Factory/Default", "" },
        { kick, "Factory/Kick Drum Huge", "" },
        { kickChanged, "custom settings", "from Factory/Kick Drum Huge, with tol=3, v3Enabled=1" },
        { withParams ({ { "bassDrive", "10" } }), "custom settings", "from Factory/Default, with bassDrive=10" },
    };
    for (const auto& c : cases)
    {
        SettingsProbe probe (c.options, Warnings::quiet);
        const auto name = nameSettings (c.options, probe.getProcessor());
        EXPECT_EQ (name.name, c.name);
        EXPECT_EQ (name.detail, c.detail);
    }
}

TEST_F (SettingsPlot, CommandWritesAPngThatShowsTheMeasuredResponse)
{
    const auto png = scratch.get().getChildFile ("hi.png");
    const auto run = runRenderer ({ "--param", "mainDriveFrequency=1000", "--param", "mainDriveSaturation=50", "--plot", png.getFullPathName() },
                                  scratch.get().getChildFile ("presets"));
    ASSERT_EQ (run.exitCode, 0) << run.out;
    EXPECT_TRUE (run.out.contains ("plotted custom settings to")) << run.out;

    juce::MemoryBlock bytes;
    ASSERT_TRUE (png.loadFileAsData (bytes));
    ASSERT_GT (bytes.getSize(), 8u);
    EXPECT_EQ (std::memcmp (bytes.getData(), "\x89PNG\r\n\x1a\n", 8), 0);
    const auto image = juce::ImageFileFormat::loadFrom (png);
    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (image.getWidth(), plotLayout::width);
    EXPECT_EQ (image.getHeight(), plotLayout::height);

    // Where the processed trace crosses the 1 kHz grid line, the gain axis reads the gain of a
    // steady 1 kHz tone.
    const auto panel = responsePanel (measureSettings (hiBandAt1k));
    const auto column = (int) std::lround (panel.toPixel (1000.0, 0.0).x);
    double rowSum = 0.0, weightSum = 0.0;
    for (int y = (int) panel.plotArea().getY(); y < (int) panel.plotArea().getBottom(); ++y)
    {
        const auto c = image.getPixelAt (column, y);
        const auto distance = std::abs (c.getRed() - Palette::pink.getRed()) + std::abs (c.getGreen() - Palette::pink.getGreen())
                              + std::abs (c.getBlue() - Palette::pink.getBlue());
        if (distance < 60)
        {
            rowSum += y * (60.0 - distance);
            weightSum += 60.0 - distance;
        }
    }
    ASSERT_GT (weightSum, 0.0) << "no trace in the 1 kHz column";
    const auto direct = DirectMeasurement (hiBandAt1k).levels (1000.0, sweepLevelDb, { 1 }).front() - sweepLevelDb;
    EXPECT_NEAR (panel.yValueAt ((float) (rowSum / weightSum + 0.5)), direct, 0.4);
}

// Whether a line of the picture from a to b passes through the box: checked a pixel at a time,
// apart from how the plot places its legend.
bool passesThrough (juce::Point<float> a, juce::Point<float> b, juce::Rectangle<float> box)
{
    const auto steps = std::max (1, (int) std::ceil (a.getDistanceFrom (b)));
    for (int i = 0; i <= steps; ++i)
        if (box.contains (a + (b - a) * ((float) i / (float) steps)))
            return true;
    return false;
}

void expectCurvesInsideAndLegendClear (const PlacedPanel& placed, const std::vector<const Curve*>& curves, const char* panelName)
{
    SCOPED_TRACE (panelName);
    const auto& panel = placed.panel;
    const auto& y = panel.yAxis();
    ASSERT_TRUE (placed.legend.has_value());
    EXPECT_TRUE (panel.plotArea().contains (*placed.legend));
    for (const auto* curve : curves)
        for (size_t i = 0; i < curve->x.size(); ++i)
        {
            const auto p = panel.toPixel (curve->x[i], curve->y[i]);
            ASSERT_FALSE (i > 0 && passesThrough (panel.toPixel (curve->x[i - 1], curve->y[i - 1]), p, *placed.legend))
                << "the legend covers the curve at " << curve->x[i];
        }
    // Every curve of the panel lies within its axis, except the spectra's noise floor.
    if (std::string (panelName) == "spectra")
        return;
    for (const auto* curve : curves)
        for (auto v : curve->y)
            ASSERT_TRUE (v >= y.low && v <= y.high) << v << " outside " << y.low << " to " << y.high;
}

// Settings at the ends of the parameters' ranges: the axes follow the curves wherever they go,
// the legends find a corner no curve crosses, and no panel of the picture is left without its
// processed trace.
TEST_F (SettingsPlot, ExtremeSettingsKeepEveryCurveInItsPanel)
{
    const std::vector<std::pair<std::string, std::string>> cases[] {
        { { "inputGain", "24" }, { "outputGain", "36" }, { "bassDrive", "100" }, { "bassAmplitude", "100" },
          { "mainDriveSaturation", "100" }, { "tol", "100" } },
        { { "inputGain", "-24" }, { "outputGain", "-36" } },
        { { "bassFrequency", "10" }, { "bassAmplitude", "100" }, { "mainDriveFrequency", "20000" }, { "mainDriveQ", "100" },
          { "mainDriveSaturation", "100" } },
        { { "wetPolarity", "1" }, { "globalMix", "50" } },
        { { "clipMode", "AGGRO" }, { "inputGain", "24" }, { "headroom", "0" } },
    };
    for (const auto& params : cases)
    {
        SCOPED_TRACE (params.front().first + "=" + params.front().second);
        const auto m = measureSettings (withParams (params));
        const auto unity = unityGain();
        expectCurvesInsideAndLegendClear (placeResponse (m), { &m.response, &m.dryResponse }, "response");
        expectCurvesInsideAndLegendClear (placeSpectra (m), { &m.lowTone.spectrum, &m.highTone.spectrum }, "spectra");
        expectCurvesInsideAndLegendClear (placeLevels (m), { &m.levels, &unity }, "levels");
        EXPECT_TRUE (panelsWithoutSignal (m).empty());

        const auto spectra = placeSpectra (m).panel;
        for (const auto& tone : { m.lowTone, m.highTone })
            EXPECT_TRUE (tone.harmonicsDb.front() >= spectra.yAxis().low && tone.harmonicsDb.front() <= spectra.yAxis().high);

        // The picture itself: the processed trace's colour in each panel's plot area.
        const auto image = drawSettingsPlot (m);
        for (const auto& area : { placeResponse (m).panel.plotArea(), spectra.plotArea(), placeLevels (m).panel.plotArea() })
        {
            int tracePixels = 0;
            for (int y = (int) area.getY() + 2; y < (int) area.getBottom() - 2; ++y)
                for (int x = (int) area.getX() + 2; x < (int) area.getRight() - 2; ++x)
                    tracePixels += image.getPixelAt (x, y) == Palette::pink;
            EXPECT_GT (tracePixels, 200) << area.toString();
        }
    }
}
} // namespace
} // namespace tolvar::testing
