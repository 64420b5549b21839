/*
 * Measures how closely the processor's MATCH brings its output to the input's loudness.
 * runProcessor pushes a program through the real processor in blocks, processing a copy in place.
 * measureMatch calls it twice on the same input, MATCH off and then MATCH on, and records the
 * match gain after each block of the second run. From the two outputs it derives loudness,
 * short-term spread, gain swing, peaks and a residual. presetSetting and demandingSettings build
 * MatchSetting closures that load a preset before a run, and the demanding ones then override
 * parameters on top of it.
 */
#include "MatchAccuracy.h"

#include "core/ParameterIds.h"

#include <algorithm>
#include <cmath>

namespace tolvar::measure
{
namespace
{
// Converts a value in the parameter's own units to its normalised 0..1 range before setting it; an
// id that names no parameter is skipped without error.
void setReal (TolvarAudioProcessor& processor, const char* id, float value)
{
    if (auto* p = processor.parameters.getParameter (id))
        p->setValueNotifyingHost (p->convertTo0to1 (value));
}

double peakDb (const Stereo& s, int from)
{
    float peak = 0.0f;
    for (const auto* channel : { &s.left, &s.right })
        for (size_t i = (size_t) from; i < channel->size(); ++i)
            peak = std::max (peak, std::abs ((*channel)[i]));
    // All-silent audio, or a `from` at or past the end, gives the -200 dB floor instead of
    // log10(0); a peak of 0.5 gives about -6.02 dB.
    return peak > 0.0f ? 20.0 * std::log10 ((double) peak) : -200.0;
}

// Takes the best gain for each 5 ms frame of `without` (least squares, both channels alike),
// interpolates it linearly between the frames' centres, and returns the energy of
// with - gain * without relative to that of `with`, in dB, from `from` on.
double levelOnlyResidualDb (const Stereo& with, const Stereo& without, int from)
{
    // 5 ms is 240 samples at 48 kHz; max(1, ...) keeps the frame at least one sample long so the
    // loop always advances.
    const auto frame = std::max (1, (int) std::lround (with.sampleRate * 0.005));
    std::vector<double> frameGains;
    // Only whole frames are measured; a tail shorter than one frame is left out of the gains and
    // of the residual.
    for (int start = from; start + frame <= with.size(); start += frame)
    {
        double cross = 0.0, energy = 0.0;
        for (int i = start; i < start + frame; ++i)
            for (const auto& [w, o] : { std::pair { &with.left, &without.left }, std::pair { &with.right, &without.right } })
            {
                cross += (double) (*w)[(size_t) i] * (*o)[(size_t) i];
                energy += (double) (*o)[(size_t) i] * (*o)[(size_t) i];
            }
        // cross / energy is the g that minimises the sum of (w - g·o)² over the frame; a silent
        // `without` frame gets gain 0.
        frameGains.push_back (energy > 0.0 ? cross / energy : 0.0);
    }
    // Interpolation needs at least two frame centres; with fewer, 0 dB is reported, as if nothing
    // were explained by a gain.
    if (frameGains.size() < 2)
        return 0.0;

    double rest = 0.0, total = 0.0;
    const auto last = from + frame * (int) frameGains.size();
    // Runs from the first frame's centre to the last one's: with frame 240, from 0 and 3 frames,
    // last is 720 and i covers 120..599.
    for (int i = from + frame / 2; i < last - frame / 2; ++i)
    {
        // Distance in frames from the first centre: i = 240 gives 0.5, so k = 0 and the gain lies
        // halfway between frameGains[0] and [1].
        const auto position = (double) (i - from - frame / 2) / frame;
        // With an odd frame the last sample lands exactly on position n-1; the clamp keeps k at
        // n-2 so k+1 stays in range and the gain equals the last frame's.
        const auto k = std::min ((size_t) position, frameGains.size() - 2);
        const auto gain = frameGains[k] + (position - (double) k) * (frameGains[k + 1] - frameGains[k]);
        for (const auto& [w, o] : { std::pair { &with.left, &without.left }, std::pair { &with.right, &without.right } })
        {
            const auto difference = (*w)[(size_t) i] - gain * (*o)[(size_t) i];
            rest += difference * difference;
            total += (double) (*w)[(size_t) i] * (*w)[(size_t) i];
        }
    }
    // A perfect match (rest 0) or a silent `with` gives the -200 dB floor.
    return total > 0.0 && rest > 0.0 ? 10.0 * std::log10 (rest / total) : -200.0;
}

double shortTermSpread (const Stereo& input, const Stereo& output)
{
    const auto in = Loudness (input).shortTermSeries();
    const auto out = Loudness (output).shortTermSeries();
    // Skips series entries before (shortTermSettledSeconds - 3) seconds; the 3.0 is the short-term
    // window length, so with 8 s the first entry used lies 5 s in.
    const auto first = (size_t) std::lround ((shortTermSettledSeconds - 3.0) / Loudness::seriesStepSeconds);
    double lowest = 1.0e9, highest = -1.0e9;
    for (size_t k = first; k < std::min (in.size(), out.size()); ++k)
    {
        lowest = std::min (lowest, out[k] - in[k]);
        highest = std::max (highest, out[k] - in[k]);
    }
    // When no entry is past `first`, lowest stays above highest and the spread is 0.
    return highest >= lowest ? highest - lowest : 0.0;
}
} // namespace

MatchSetting presetSetting (const juce::String& key)
{
    // The name is the key after its first "/": "Factory/Kick Drum Huge" becomes "Kick Drum Huge".
    // The key is captured by value so the setting outlives its argument.
    return { key.fromFirstOccurrenceOf ("/", false, false).toStdString(), [key] (TolvarAudioProcessor& p)
             { return p.library.loadPresetFile (p.library.resolveKey (key)); } };
}

std::vector<MatchSetting> demandingSettings()
{
    // Each demanding setting starts from Factory/Default, so no parameter left over from an
    // earlier run leaks in, and returns false if that preset does not load.
    auto hot = [] (TolvarAudioProcessor& p)
    {
        if (! p.library.loadPresetFile (p.library.resolveKey ("Factory/Default")))
            return false;
        setReal (p, ids::headroom, 0.2f);
        setReal (p, ids::bassFrequency, 60.0f);
        setReal (p, ids::bassAmplitude, 80.0f);
        setReal (p, ids::bassDrive, 100.0f);
        setReal (p, ids::tol, 60.0f);
        setReal (p, ids::mainDriveFrequency, 3000.0f);
        setReal (p, ids::mainDriveQ, 80.0f);
        setReal (p, ids::mainDriveSaturation, 85.0f);
        setReal (p, ids::clipMode, 0.0f);
        setReal (p, ids::outputGain, 6.0f);
        return true;
    };
    auto flippedHalfMix = [] (TolvarAudioProcessor& p)
    {
        if (! p.library.loadPresetFile (p.library.resolveKey ("Factory/Default")))
            return false;
        setReal (p, ids::bassAmplitude, 60.0f);
        setReal (p, ids::bassDrive, 70.0f);
        setReal (p, ids::mainDriveSaturation, 60.0f);
        setReal (p, ids::wetPolarity, 1.0f);
        setReal (p, ids::msDelayForPhase, 3.0f);
        setReal (p, ids::globalMix, 50.0f);
        setReal (p, ids::clipMode, 2.0f);
        setReal (p, ids::outputGain, -12.0f);
        return true;
    };
    return { { "Hot, limiter off", hot }, { "Half mix, flipped, AGGRO, OUT -12", flippedHalfMix } };
}

Stereo runProcessor (TolvarAudioProcessor& processor, const Stereo& input, bool match, int blockSize, std::vector<float>* gains)
{
    // MATCH is set and prepareToPlay is called at the input's rate before every run.
    processor.settings.match = match;
    processor.prepareToPlay (input.sampleRate, blockSize);

    Stereo output = input;
    juce::MidiBuffer midi;
    // The buffer wraps these pointers, so processBlock writes straight into `output`; the last
    // block is shorter when the length is not a multiple of blockSize.
    float* channels[] { output.left.data(), output.right.data() };
    for (int start = 0; start < output.size(); start += blockSize)
    {
        juce::AudioBuffer<float> block (channels, 2, start, std::min (blockSize, output.size() - start));
        processor.processBlock (block, midi);
        if (gains != nullptr)
            gains->push_back (processor.meters.matchGainDb.load());
    }
    return output;
}

MatchResult measureMatch (TolvarAudioProcessor& processor, const Stereo& input, int blockSize)
{
    // The MATCH-off run comes first; its output is the reference for the peak without MATCH and
    // for the residual.
    const auto without = runProcessor (processor, input, false, blockSize);
    std::vector<float> gains;
    const auto with = runProcessor (processor, input, true, blockSize, &gains);
    // Samples before settleSeconds (144000 at 48 kHz) are left out of the peaks and the residual.
    const auto settled = (int) (settleSeconds * input.sampleRate);

    MatchResult r;
    r.inputLufs = Loudness (input).integrated (settleSeconds);
    r.outputLufs = Loudness (with).integrated (settleSeconds);
    r.shortTermSpread = shortTermSpread (input, with);
    r.finalGainDb = gains.empty() ? 0.0f : gains.back();
    // Block index where settled blocks begin: 8 s at 48 kHz in blocks of 512 is 750, so a 20 s
    // program (1875 blocks) swings over blocks 750..1874. With fewer blocks gainSwingDb stays 0.
    const auto firstSettled = std::min (gains.size(), (size_t) (shortTermSettledSeconds * input.sampleRate / blockSize));
    if (firstSettled < gains.size())
    {
        const auto [low, high] = std::minmax_element (gains.begin() + (long) firstSettled, gains.end());
        r.gainSwingDb = *high - *low;
    }
    r.outputPeakDb = peakDb (with, settled);
    r.peakWithoutMatchDb = peakDb (without, settled);
    r.levelOnlyResidualDb = levelOnlyResidualDb (with, without, settled);
    // Leaves MATCH off so the processor does not stay in the MATCH-on state after measuring.
    processor.settings.match = false;
    return r;
}
} // namespace tolvar::measure
