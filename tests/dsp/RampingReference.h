/*
 * A test model that takes the same ChainInputs as the chain each block and renders the expected
 * output in place. process runs a fixed order: sanitise the input and copy the dry signal, refresh
 * the smoothing targets, input gain, the per-sample wet chain, output gain, limiter, optional
 * drift, delay with polarity, then the dry/wet mix. All state lives in the smoothers, the
 * per-channel filters, the attenuation and drift phase, the coefficient cache and one shared delay
 * line, so one instance follows one stream fed block after block in time order. Only the first two
 * channels are read or written.
 */
#pragma once

// The plain sample-by-sample float form of the whole block frame with parameter changes:
// JUCE SmoothedValues for every control, dB values converted per sample, filter coefficients
// redesigned (JUCE IIR::Coefficients<float>) at the block start or every 16 samples while an input
// ramps, when an input moved beyond its threshold; JUCE IIR::Filter<float> per channel and
// std::tanh; the gain ramps as AudioBuffer::applyGainRamp computes them; the limiter's recursion on
// a = 1 - g (Limiter.h); the delay as JUCE's DelayLine; the mix in 64-sample chunks with the
// DryWetMixer's own 50 ms ramps. It takes new parameter values at every block, as the chain does.
#include "dsp/ChainInputs.h"
#include "dsp/DriftStage.h"

#include <juce_dsp/juce_dsp.h>

#include <cmath>
#include <limits>
#include <vector>

namespace tolvar::testing
{
class RampingReference
{
public:
    using Smoothed = juce::SmoothedValue<float>;

    // After the smoothing times are set, the targets from inputs are applied and every smoother is
    // snapped to its target, so the first block starts with no ramp in progress.
    RampingReference (double sampleRate, const ChainInputs& inputs) : sr (sampleRate)
    {
        fs = (float) sr;
        // At 48 kHz this is ceil(288.0) = 288 samples, and it is never more than 8192.
        maxDelay = std::min (8192, std::max (0, (int) std::ceil (sr * 0.006)));
        for (auto* s : all23())
            s->reset (sr, (double) 0.023f);
        for (auto* s : { &gDrive, &gMix, &gLimit, &gHighRatio, &gLowRatio, &gBias })
            s->reset (sr, (double) 0.020f);
        trafo.reset (sr, (double) 0.010f);
        polarity.reset (sr, (double) 0.050f);
        dryVolume.reset (sr, 0.05);
        wetVolume.reset (sr, 0.05);

        // lastMode is set before setTargets so that setTargets sees no mode change, and release
        // keeps the value set on the next line.
        lastMode = (int) inputs.params.clipMode;
        release.setCurrentAndTargetValue (releaseFor (lastMode));
        setTargets (inputs);
        for (auto* s : everything())
            s->setCurrentAndTargetValue (s->getTargetValue());
        // The dry and wet volumes are left out of everything(), so they are snapped here to the
        // clamped mix: a mix of 0.3 gives dry 0.7 and wet 0.3.
        dryVolume.setCurrentAndTargetValue (1.0f - std::min (1.0f, std::max (0.0f, wetMix.getCurrentValue())));
        wetVolume.setCurrentAndTargetValue (std::min (1.0f, std::max (0.0f, wetMix.getCurrentValue())));

        using C = juce::dsp::IIR::Coefficients<float>;
        const auto hp20 = C::makeHighPass (sr, 20.0f, 0.7f);
        const auto hp12 = C::makeHighPass (sr, 12.0f, 0.707f);
        // The cutoff is 0.49 * sr capped at 20 kHz: 20000 Hz at 44.1 kHz, but 15680 Hz at 32 kHz.
        const auto topLp = C::makeLowPass (sr, (float) std::min (0.49 * sr, 20000.0), 0.7f);
        for (auto& c : channels)
        {
            c.lowHp20.coefficients = hp20; c.hiHp20.coefficients = hp20;
            c.lowHp12.coefficients = hp12; c.hiHp12.coefficients = hp12;
            c.lowLp.coefficients = topLp; c.hiLp.coefficients = topLp;
            c.gHp12.coefficients = C::makeHighPass (sr, 12.0f, 0.707f);
            for (auto* f : { &c.lowBp, &c.hiBp, &c.resHp, &c.peak, &c.gBp, &c.gHp, &c.gLp })
                f->coefficients = new C (1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f);
        }
        // NaN fails the isfinite test in updateFilters, so the first call always redesigns.
        cache.fill (std::numeric_limits<float>::quiet_NaN());
        updateFilters();
        // Filter states are cleared only after the real coefficients are in place.
        for (auto& c : channels)
            for (auto* f : c.all())
                f->reset();

        // The line holds 8 samples more than the largest delay setTargets and delayStage can
        // request.
        delay.setMaximumDelayInSamples (maxDelay + 8);
        delay.prepare ({ sr, 1, 2 });
        delay.reset();
    }

    // Sets where each channel starts reading the drift table; it has to be called before the first
    // process for the drift to start from these phases.
    void setDriftPhases (std::uint32_t left, std::uint32_t right)
    {
        channels[0].phase = left;
        channels[1].phase = right;
    }

    // Samples that are not finite become 0 before the dry copy is taken, so the mix blends the
    // sanitised input from before the input gain.
    void process (float* const* data, int numChannels, int n, const ChainInputs& inputs)
    {
        const int w = std::min (numChannels, 2);
        std::vector<float> dry[2];
        for (int ch = 0; ch < w; ++ch)
        {
            for (int i = 0; i < n; ++i)
                if (! std::isfinite (data[ch][i]))
                    data[ch][i] = 0.0f;
            dry[ch].assign (data[ch], data[ch] + n);
        }

        // The smoothers keep their current values, so new targets ramp from wherever the last
        // block left them.
        setTargets (inputs);
        gainRamp (data, w, n, inputGain);

        // Per-sample wet chain.
        auto dbToGain = [] (float db) { return db > -100.0f ? std::pow (10.0f, db * 0.05f) : 0.0f; };
        const auto bandIn = std::pow (10.0f, -0.3f), bandOut = std::pow (10.0f, 0.3f), k = std::pow (10.0f, 0.115f);
        const auto outputTrim = std::pow (10.0f, -0.0975f);
        // The decision is made once per block from the smoothing state at its start: with nothing
        // ramping there is one updateFilters call, which redesigns only if a value moved past its
        // threshold; otherwise the filters are redesigned at i = 0, 16, 32 and so on.
        const bool filtersRamp = lowF.isSmoothing() || lowDriveDb.isSmoothing() || lowQ.isSmoothing() || lowPeakDb.isSmoothing()
                              || hiF.isSmoothing() || hiQ.isSmoothing() || gLimit.isSmoothing() || gHighRatio.isSmoothing()
                              || gLowRatio.isSmoothing();
        if (! filtersRamp)
            updateFilters();

        for (int i = 0; i < n; ++i)
        {
            // These smoothers advance before they are read, so getCurrentValue below returns this
            // sample's value. The gains, delay, polarity, mix, limiter amount and release are
            // advanced by their own stages.
            for (auto* s : perSample())
                s->getNextValue();
            if (filtersRamp && i % 16 == 0)
                updateFilters();

            const auto pre = dbToGain (preDb.getCurrentValue()), post = dbToGain (postDb.getCurrentValue());
            const auto lowK = dbToGain (lowDriveDb.getCurrentValue()), lowG = dbToGain (lowCompDb.getCurrentValue());
            const auto hiK = dbToGain (hiDriveDb.getCurrentValue()), hiG = dbToGain (hiCompDb.getCurrentValue());
            const auto trim = dbToGain (lowTrimDb.getCurrentValue());
            const auto lowM = lowMix.getCurrentValue(), hiM = hiMix.getCurrentValue(), a = trafo.getCurrentValue();

            // Grit controls.
            const auto b = gAmount.getCurrentValue(), s = gDrive.getCurrentValue(), m = gMix.getCurrentValue();
            // Both branches give 9 * s dB at b = 0.5, so the curve is continuous; with s = 1 and b
            // = 1 it reaches 22 dB.
            const auto gritDrive = dbToGain (b <= 0.5f ? 18.0f * s * b : 9.0f * s + std::pow (2.0f * (b - 0.5f), 1.2f) * 13.0f * s);
            const auto fb = std::min (240.0f, std::max (10.0f, lowF.getCurrentValue()));
            const auto l = std::min (240.0f, std::max (10.0f, gLimit.getCurrentValue()));
            const auto top = std::min (1.5f * l, 240.0f);
            // Weight is 1 up to l and falls linearly to 0 at top. For l = 100, top = 150 and fb =
            // 125 it is 0.5. The division runs only when l < fb < top, so it never divides by
            // zero.
            const auto weight = fb <= l ? 1.0f : (fb >= top ? 0.0f : 1.0f - (fb - l) / (top - l));
            const auto J = weight * std::pow (b, 1.1f) * 1.1f * m;
            const auto bias = gBias.getCurrentValue();

            for (int ch = 0; ch < w; ++ch)
            {
                auto& c = channels[ch];
                auto x = data[ch][i];
                if (! std::isfinite (x))
                    x = 0.0f;
                x = x * pre;
                if (a > 1.0e-6f)
                    x = x + a * (std::tanh (k * x) / k - x);
                // When J is about zero the grit filters are not run and their states stay as they
                // were.
                if (J > 1.0e-6f)
                {
                    auto u = c.gBp.processSample (x) * gritDrive;
                    u = std::tanh (u + bias * u * u);
                    u = c.gLp.processSample (c.gHp.processSample (c.gHp12.processSample (u)));
                    x = x + J * u;
                }
                auto drive = [&] (float v)
                {
                    // A zero low mix skips the low filters entirely, so their states are frozen
                    // until the mix rises again.
                    if (lowM <= 1.0e-6f)
                        return v;
                    auto u = c.lowHp20.processSample (v * bandIn);
                    u = c.lowLp.processSample (c.lowBp.processSample (c.lowHp12.processSample (lowK * u)));
                    return v + std::tanh (u) * (bandOut * lowG * lowM);
                };
                auto reso = [&] (float v) { return c.peak.processSample (c.resHp.processSample (v)) * trim; };
                // With bassResoPostDrive the resonance follows the drive; otherwise it comes
                // first.
                x = inputs.settings.bassResoPostDrive ? reso (drive (x)) : drive (reso (x));
                if (hiM > 1.0e-6f)
                {
                    auto u = c.hiHp20.processSample (x * bandIn);
                    u = c.hiLp.processSample (c.hiBp.processSample (c.hiHp12.processSample (hiK * u)));
                    x = x + std::tanh (u) * (bandOut * hiG * hiM);
                }
                data[ch][i] = x * post * outputTrim;
            }
        }

        gainRamp (data, w, n, outputGain);
        limit (data, w, n);
        if (inputs.settings.v3Enabled)
            drift (data, w, n);
        delayStage (data, w, n);
        mix (data, dry, w, n);
    }

private:
    struct Channel
    {
        juce::dsp::IIR::Filter<float> lowHp20, lowHp12, lowBp, lowLp, hiHp20, hiHp12, hiBp, hiLp, resHp, peak, gBp, gHp12, gHp, gLp;
        float attenuation = 0.0f;
        std::uint32_t phase = 0;

        std::vector<juce::dsp::IIR::Filter<float>*> all()
        {
            return { &lowHp20, &lowHp12, &lowBp, &lowLp, &hiHp20, &hiHp12, &hiBp, &hiLp, &resHp, &peak, &gBp, &gHp12, &gHp, &gLp };
        }
    };

    static float clamp (float lo, float hi, float v) { return std::min (hi, std::max (lo, v)); }
    // Gives a per-sample release coefficient exp(-1 / (tau * fs)), with tau 10 ms in mode 2 and
    // 150 ms otherwise; at 48 kHz mode 2 gives exp(-1/480), about 0.99792. The max with 1 keeps
    // the denominator from dropping below tau.
    float releaseFor (int mode) const { return (float) std::exp (-1.0 / ((mode == 2 ? 0.01 : 0.15) * std::max (1.0, (double) fs))); }

    std::vector<Smoothed*> all23()
    {
        return { &inputGain, &outputGain, &preDb, &postDb, &lowF, &lowQ, &lowPeakDb, &lowTrimDb, &lowDriveDb, &lowCompDb,
                 &lowMix, &gAmount, &hiF, &hiQ, &hiDriveDb, &hiCompDb, &hiMix, &wetDelay, &wetMix, &limiterAmount, &release };
    }
    std::vector<Smoothed*> everything()
    {
        auto v = all23();
        for (auto* s : { &gDrive, &gMix, &gLimit, &gHighRatio, &gLowRatio, &gBias, &trafo, &polarity })
            v.push_back (s);
        return v;
    }
    std::vector<Smoothed*> perSample()
    {
        return { &preDb, &postDb, &lowF, &lowQ, &lowPeakDb, &lowTrimDb, &lowDriveDb, &lowCompDb, &lowMix, &gAmount, &gDrive,
                 &gMix, &gLimit, &gHighRatio, &gLowRatio, &gBias, &hiF, &hiQ, &hiDriveDb, &hiCompDb, &hiMix, &trafo };
    }

    void setTargets (const ChainInputs& in)
    {
        const auto& p = in.params;
        const auto& t = in.settings.grit;
        auto dbToGain = [] (float db) { return db > -100.0f ? std::pow (10.0f, db * 0.05f) : 0.0f; };
        inputGain.setTargetValue (dbToGain (p.inputGain));
        outputGain.setTargetValue (dbToGain (p.outputGain));
        const auto h = clamp (0.0f, 1.0f, p.headroom);
        // Pre and post always sum to 0 dB: h = 0 gives +24 and -24, h = 0.25 gives +6 and -6, and
        // h = 1 gives -36 and +36.
        preDb.setTargetValue (h <= 0.5f ? 24.0f - 72.0f * h : -12.0f - 48.0f * (h - 0.5f));
        postDb.setTargetValue (h <= 0.5f ? 72.0f * h - 24.0f : 12.0f + 48.0f * (h - 0.5f));
        lowF.setTargetValue (clamp (10.0f, 240.0f, p.bassFrequency));
        const auto a = clamp (0.0f, 100.0f, p.bassAmplitude);
        // Q runs from 0.707 at amplitude 0 to 7.07 at 100.
        lowQ.setTargetValue (0.707f * std::pow (10.0f, a / 100.0f));
        lowPeakDb.setTargetValue (6.0f * a / 100.0f);
        lowTrimDb.setTargetValue (-2.0f * a / 100.0f);
        const auto d = clamp (0.0f, 1.0f, p.bassDrive / 100.0f);
        // Both branches give 12 dB at d = 0.5, and d = 1 gives 42 dB.
        lowDriveDb.setTargetValue (d <= 0.5f ? 24.0f * d : 12.0f + 30.0f * std::pow (2.0f * (d - 0.5f), 1.2f));
        lowCompDb.setTargetValue (-9.0f * d);
        lowMix.setTargetValue (clamp (0.0f, 1.0f, p.bassDriveAmount));
        gAmount.setTargetValue (clamp (0.0f, 1.0f, p.tol / 100.0f));
        gDrive.setTargetValue (clamp (0.0f, 4.0f, t.drive / 100.0f));
        gMix.setTargetValue (clamp (0.0f, 4.0f, t.mix / 100.0f));
        gLimit.setTargetValue (clamp (10.0f, 500.0f, t.freqLimit));
        gHighRatio.setTargetValue (clamp (0.5f, 2.0f, t.highPassRatio));
        gLowRatio.setTargetValue (clamp (3.0f, 10.0f, t.lowPassRatio));
        gBias.setTargetValue (clamp (0.0f, 0.5f, t.bias));
        hiF.setTargetValue (clamp (20.0f, 0.45f * fs, p.mainDriveFrequency));
        const auto w = clamp (0.0f, 100.0f, p.mainDriveQ);
        // Q falls linearly from 2.3 at 0 to 0.707 at 50, then to 0.23 at 100.
        hiQ.setTargetValue (w <= 50.0f ? 2.3f - w * 1.593f / 50.0f : 0.707f - (w - 50.0f) * 0.477f / 50.0f);
        const auto s = clamp (0.0f, 1.0f, p.mainDriveSaturation / 100.0f);
        hiDriveDb.setTargetValue (s <= 0.5f ? 32.0f * s : 16.0f + 38.0f * std::pow (2.0f * (s - 0.5f), 1.2f));
        hiCompDb.setTargetValue (-12.0f * s);
        hiMix.setTargetValue (clamp (0.0f, 1.0f, p.mainDriveAmount));
        trafo.setTargetValue (p.trafoOn > 0.5f ? 1.0f : 0.0f);
        polarity.setTargetValue (p.wetPolarity > 0.5f ? -1.0f : 1.0f);
        // The delay is converted from milliseconds to samples and clamped: 3 ms at 48 kHz is 144
        // samples.
        wetDelay.setTargetValue (clamp (0.0f, (float) maxDelay, fs * p.msDelayForPhase * 0.001f));
        // Bypass forces the mix to 0. globalMix is not clamped here, but mix() clamps the
        // proportion it derives.
        wetMix.setTargetValue (p.bypassOn > 0.5f ? 0.0f : p.globalMix / 100.0f);
        const auto mode = (int) p.clipMode;
        limiterAmount.setTargetValue (mode != 0 ? 1.0f : 0.0f);
        // The release target changes only when the mode changes, and it then ramps over 23 ms from
        // the previous coefficient.
        if (mode != lastMode)
        {
            lastMode = mode;
            release.setTargetValue (releaseFor (mode));
        }
    }

    void updateFilters()
    {
        // Entries follow the order of cache and thresholds. The rate is entry 0, so a different fs
        // forces a redesign.
        const float now[] { fs, lowF.getCurrentValue(), lowDriveDb.getCurrentValue(), lowQ.getCurrentValue(),
                            lowPeakDb.getCurrentValue(), hiF.getCurrentValue(), hiQ.getCurrentValue(),
                            gLimit.getCurrentValue(), gHighRatio.getCurrentValue(), gLowRatio.getCurrentValue() };
        const float thresholds[] { 0.5f, 0.05f, 0.01f, 0.005f, 0.01f, 0.1f, 0.005f, 0.1f, 0.0005f, 0.0005f };
        bool moved = false;
        for (size_t i = 0; i < 10; ++i)
            moved = moved || ! std::isfinite (cache[i]) || ! std::isfinite (now[i]) || std::abs (now[i] - cache[i]) > thresholds[i];
        if (! moved)
            return;
        // The cache changes only on a redesign, so each threshold is measured against the last
        // design's values and slow drifts add up until they cross it.
        std::copy (std::begin (now), std::end (now), cache.begin());

        using C = juce::dsp::IIR::Coefficients<float>;
        const auto f = clamp (10.0f, 0.45f * fs, now[1]);
        const auto dq = std::min (now[2], 24.0f);
        // The band-pass Q stays at 0.4 up to 12 dB of drive, then rises 0.05 per dB to 1.0 at the
        // 24 dB cap.
        const auto qbp = now[2] < 0.0f ? 0.4f : (dq <= 12.0f ? 0.4f : 0.4f + (dq - 12.0f) * 0.05f);
        // The grit centre is the smallest of the grit limit, the bass frequency and a quarter of
        // the rate, never below 10 Hz.
        const auto fg = std::max (10.0f, std::min ({ now[7], now[1], fs / 4.0f }));
        const C lowBp = *C::makeBandPass (sr, f, qbp);
        const C hiBp = *C::makeBandPass (sr, clamp (20.0f, 0.45f * fs, now[5]), clamp (0.23f, 2.3f, now[6]));
        const C resHp = *C::makeHighPass (sr, f, clamp (0.707f, 20.0f, now[3]));
        // The peak gain is linear, capped at 6 dB (about 1.995), and unity for negative dB.
        const C peak = *C::makePeakFilter (sr, f, 1.0f, now[4] < 0.0f ? 1.0f : std::pow (10.0f, std::min (now[4], 6.0f) / 20.0f));
        const C gBp = *C::makeBandPass (sr, fg, 1.2f);
        const C gHp = *C::makeHighPass (sr, clamp (30.0f, 0.45f * fs, now[8] * fg), 0.707f);
        const C gLp = *C::makeLowPass (sr, clamp (140.0f, 0.45f * fs, now[9] * fg), 0.707f);
        // Both channels receive the same designs, written into the coefficient objects each filter
        // was given in the constructor.
        for (auto& c : channels)
        {
            *c.lowBp.coefficients = lowBp; *c.hiBp.coefficients = hiBp; *c.resHp.coefficients = resHp;
            *c.peak.coefficients = peak; *c.gBp.coefficients = gBp; *c.gHp.coefficients = gHp; *c.gLp.coefficients = gLp;
        }
    }

    // skip(n) moves the smoother to its value n samples on, and both channels share that one ramp.
    // The gain steps by (g1 - g0) / n, so the last sample gets g0 + (n - 1) * increment rather
    // than g1: g0 = 1, g1 = 0.5 and n = 4 give 1, 0.875, 0.75, 0.625. With n = 0 the values are
    // equal and nothing is written.
    static void gainRamp (float* const* data, int w, int n, Smoothed& gain)
    {
        const auto g0 = gain.getCurrentValue();
        const auto g1 = gain.skip (n);
        for (int ch = 0; ch < w; ++ch)
        {
            if (g0 == g1)
            {
                if (g0 != 1.0f)
                    for (int i = 0; i < n; ++i)
                        data[ch][i] = g0 == 0.0f ? 0.0f : data[ch][i] * g0;
                continue;
            }
            const auto increment = (g1 - g0) / (float) n;
            auto g = g0;
            for (int i = 0; i < n; ++i)
            {
                data[ch][i] *= g;
                g += increment;
            }
        }
    }

    void limit (float* const* data, int w, int n)
    {
        // With the limiter off at both ends, the attenuation is cleared and both smoothers still
        // advance by n, so they stay in step with the block.
        if (limiterAmount.getCurrentValue() <= 0.0f && limiterAmount.getTargetValue() <= 0.0f)
        {
            channels[0].attenuation = channels[1].attenuation = 0.0f;
            limiterAmount.skip (n);
            release.skip (n);
            return;
        }
        const auto theta = std::pow (10.0f, -0.0005f), ceiling = std::pow (10.0f, -0.00015f);
        for (int i = 0; i < n; ++i)
        {
            const auto e = limiterAmount.getNextValue();
            const auto f = release.getNextValue();
            for (int ch = 0; ch < w; ++ch)
            {
                auto& c = channels[ch];
                const auto x = data[ch][i];
                const auto r = std::abs (x) > theta ? theta / std::abs (x) : 1.0f;
                const auto target = 1.0f - r;
                // The attack is instant: the attenuation jumps straight to a higher target and
                // only decays toward a lower one, at the release rate f. For x = 2 the target is
                // about 0.5006, which brings the sample to about 0.9988, below the ceiling.
                c.attenuation = c.attenuation < target ? target : target * (1.0f - f) + f * c.attenuation;
                const auto y = std::min (ceiling, std::max (-ceiling, x * (1.0f - c.attenuation)));
                // e blends between the untouched and the limited sample, so a limiter amount
                // ramping to 0 fades the effect out.
                data[ch][i] = x + e * (y - x);
            }
        }
    }

    void drift (float* const* data, int w, int n)
    {
        for (int ch = 0; ch < w; ++ch)
            for (int i = 0; i < n; ++i)
            {
                auto& c = channels[ch];
                const auto& table = DriftStage::table (ch);
                c.phase += ch == 0 ? 691u : 839u;
                // A 32-bit phase shifted right by 21 leaves 11 bits, so the index stays in
                // 0..2047; the low 21 bits, divided by 2^21, give the fraction in [0, 1).
                const auto index = c.phase >> 21;
                const auto frac = (float) (c.phase & 0x1FFFFFu) * (1.0f / 2097152.0f);
                const auto v = table[index] + (table[(index + 1) % 2048] - table[index]) * frac;
                const auto beta = 0.0018f * v, kappa = 1.012f + 0.006f * v;
                const auto t0 = std::tanh (kappa * beta), t1 = std::tanh (kappa * (data[ch][i] + beta));
                const auto slope = kappa * (1.0f - t0 * t0);
                // Subtracting tanh at the bias point maps 0 to 0, and dividing by the slope there
                // keeps small signals at unity gain, so x + 0.014 * (that - x) changes mainly
                // larger samples. The slope is floored at 0.05.
                data[ch][i] = data[ch][i] + 0.014f * ((t1 - t0) / std::max (slope, 0.05f) - data[ch][i]);
            }
    }

    void delayStage (float* const* data, int w, int n)
    {
        // With polarity at +1, no delay and nothing ramping, the smoothers are advanced and the
        // delay line is neither pushed nor popped.
        if (! polarity.isSmoothing() && ! wetDelay.isSmoothing() && std::abs (polarity.getCurrentValue() - 1.0f) <= 1.0e-6f
            && std::abs (polarity.getTargetValue() - 1.0f) <= 1.0e-6f && std::abs (wetDelay.getCurrentValue()) <= 1.0e-6f
            && std::abs (wetDelay.getTargetValue()) <= 1.0e-6f)
        {
            polarity.skip (n);
            wetDelay.skip (n);
            return;
        }
        for (int i = 0; i < n; ++i)
        {
            const auto p = polarity.getNextValue();
            auto d = wetDelay.getNextValue();
            d = std::isfinite (d) ? clamp (0.0f, (float) maxDelay, d) : 0.0f;
            for (int ch = 0; ch < w; ++ch)
            {
                delay.pushSample (ch, data[ch][i]);
                // The sample is pushed before the pop, so a delay of 0 returns that same sample.
                // Both channels read the same delay d.
                data[ch][i] = p * delay.popSample (ch, d);
            }
        }
    }

    // Each chunk of at most 64 samples (n = 100 gives 64 and 36) averages the mix at its two ends.
    // That average becomes the target of the dry and wet volume smoothers, so a step in the mix
    // reaches the output through their 50 ms ramps.
    void mix (float* const* data, std::vector<float>* dry, int w, int n)
    {
        for (int start = 0; start < n; start += 64)
        {
            const auto len = std::min (64, n - start);
            const auto m0 = wetMix.getCurrentValue();
            const auto m1 = wetMix.skip (len);
            const auto proportion = clamp (0.0f, 1.0f, 0.5f * (m0 + m1));
            dryVolume.setTargetValue (1.0f - proportion);
            wetVolume.setTargetValue (proportion);
            for (int i = start; i < start + len; ++i)
            {
                const auto wv = wetVolume.getNextValue();
                const auto dv = dryVolume.getNextValue();
                for (int ch = 0; ch < w; ++ch)
                    data[ch][i] = data[ch][i] * wv + dry[ch][(size_t) i] * dv;
            }
        }
    }

    double sr;
    float fs;
    int maxDelay, lastMode;
    Smoothed inputGain, outputGain, preDb, postDb, lowF, lowQ, lowPeakDb, lowTrimDb, lowDriveDb, lowCompDb, lowMix;
    Smoothed gAmount, gDrive, gMix, gLimit, gHighRatio, gLowRatio, gBias, hiF, hiQ, hiDriveDb, hiCompDb, hiMix;
    Smoothed trafo, polarity, wetDelay, wetMix, limiterAmount, release, dryVolume, wetVolume;
    // Holds the design inputs from the last redesign, in the order of the now array in
    // updateFilters.
    std::array<float, 10> cache;
    Channel channels[2] { {}, {} };
    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear> delay;
};
} // namespace tolvar::testing
