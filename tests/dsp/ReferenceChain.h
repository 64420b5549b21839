/*
 * Computes, one sample and one channel at a time, the output the signal chain should give for
 * fixed settings, for the tests to compare against. The constructor turns ChainInputs into gains,
 * mix amounts and JUCE biquad designs once. process then runs each sample through input gain,
 * headroom pre-gain, transformer saturation, the grit side path, the LOW drive and resonance
 * stages in the order the settings choose, the HI band, post and output gain, the limiter, the
 * drift stage, the wet delay and polarity, and finally the dry/wet blend. Filter state, limiter
 * attenuation and drift phase are kept per channel in Channel, while one delay line serves both
 * channels by index. setDriftPhases belongs before the first process call.
 */
#pragma once

// A plain, sample-by-sample float form of the signal chain, written from the
// formulas for the tests: JUCE IIR::Filter<float> with IIR::Coefficients<float> designs,
// std::tanh, std::pow for every dB value, a JUCE DelayLine and a JUCE DryWetMixer, one channel at
// a time; constant factors of a product are grouped as the chain groups them. It runs the settings it was prepared with (steady state: every control at its
// target), which covers all of the per-sample arithmetic; the limiter runs its recursion on
// a = 1 - g, as the chain does (the release mend of Limiter.h).
#include "dsp/ChainInputs.h"
#include "dsp/DriftStage.h"

#include <juce_dsp/juce_dsp.h>

#include <cmath>
#include <vector>

namespace tolvar::testing
{
// T sets the precision of filter state and per-sample arithmetic; coefficients are always designed
// in float and the gains stay float members, so the double form combines the same numbers more
// exactly.
template <typename T>
class ReferenceChainT
{
public:
    ReferenceChainT (double sampleRate, const ChainInputs& inputs) : sr (sampleRate), in (inputs)
    {
        const auto& p = inputs.params;
        const auto& t = inputs.settings.grit;
        const float fs = (float) sr;
        auto clamp = [] (float lo, float hi, float v) { return std::min (hi, std::max (lo, v)); };
        // Levels at or below -100 dB give exactly zero rather than a tiny gain; -6 dB gives
        // 10^-0.3, about 0.501.
        auto dbToGain = [] (float db) { return db > -100.0f ? std::pow (10.0f, db * 0.05f) : 0.0f; };

        inputGain = dbToGain (p.inputGain);
        outputGain = dbToGain (p.outputGain);
        const auto h = clamp (0.0f, 1.0f, p.headroom);
        // pre and post mirror each other in dB, so their product is always unity: h = 0 gives +24
        // and -24 dB, h = 0.5 gives -12 and +12 dB, h = 1 gives -36 and +36 dB.
        pre = dbToGain (h <= 0.5f ? 24.0f - 72.0f * h : -12.0f - 48.0f * (h - 0.5f));
        post = dbToGain (h <= 0.5f ? 72.0f * h - 24.0f : 12.0f + 48.0f * (h - 0.5f));
        trafo = p.trafoOn > 0.5f ? 1.0f : 0.0f;

        // LOW band.
        const auto lowF = clamp (10.0f, 240.0f, p.bassFrequency);
        const auto d = clamp (0.0f, 1.0f, p.bassDrive / 100.0f);
        // Two-piece drive curve that is continuous at d = 0.5, where both pieces give 12 dB; d = 1
        // reaches 42 dB, while lowComp reaches -9 dB.
        const auto lowDriveDb = d <= 0.5f ? 24.0f * d : 12.0f + 30.0f * std::pow (2.0f * (d - 0.5f), 1.2f);
        lowDrive = dbToGain (lowDriveDb);
        lowComp = dbToGain (-9.0f * d);
        lowMix = clamp (0.0f, 1.0f, p.bassDriveAmount);
        const auto a = clamp (0.0f, 100.0f, p.bassAmplitude);
        // a = 0 gives Q 0.707, a 0 dB peak and no trim; a = 100 gives Q 7.07, a 6 dB peak and a -2
        // dB trim.
        const auto resoQ = 0.707f * std::pow (10.0f, a / 100.0f);
        const auto peakDb = 6.0f * a / 100.0f;
        lowTrim = dbToGain (-2.0f * a / 100.0f);
        const auto dq = std::min (lowDriveDb, 24.0f);
        // Band-pass Q stays 0.4 up to 12 dB of drive, then rises 0.05 per dB until the 24 dB cap
        // gives 1.0.
        const auto qbp = dq <= 12.0f ? 0.4f : 0.4f + (dq - 12.0f) * 0.05f;
        const auto f = clamp (10.0f, 0.45f * fs, lowF);

        // HI band.
        const auto w = clamp (0.0f, 100.0f, p.mainDriveQ);
        // Q falls linearly in two pieces: 2.3 at w = 0, 0.707 at w = 50 and 0.23 at w = 100.
        const auto hiQ = w <= 50.0f ? 2.3f - w * 1.593f / 50.0f : 0.707f - (w - 50.0f) * 0.477f / 50.0f;
        const auto s = clamp (0.0f, 1.0f, p.mainDriveSaturation / 100.0f);
        // Both pieces give 16 dB at s = 0.5; s = 1 reaches 54 dB, with hiComp at -12 dB.
        hiDrive = dbToGain (s <= 0.5f ? 32.0f * s : 16.0f + 38.0f * std::pow (2.0f * (s - 0.5f), 1.2f));
        hiComp = dbToGain (-12.0f * s);
        hiMix = clamp (0.0f, 1.0f, p.mainDriveAmount);
        const auto hiF = clamp (20.0f, 0.45f * fs, clamp (20.0f, 0.45f * fs, p.mainDriveFrequency));

        // Grit.
        const auto b = clamp (0.0f, 1.0f, p.tol / 100.0f);
        const auto gs = clamp (0.0f, 4.0f, t.drive / 100.0f);
        const auto gm = clamp (0.0f, 4.0f, t.mix / 100.0f);
        const auto limit = clamp (10.0f, 500.0f, t.freqLimit);
        gritBias = clamp (0.0f, 0.5f, t.bias);
        // gs scales the grit gain in dB: 9·gs dB at b = 0.5 and 22·gs dB at b = 1.
        gritDrive = dbToGain (b <= 0.5f ? 18.0f * gs * b : 9.0f * gs + std::pow (2.0f * (b - 0.5f), 1.2f) * 13.0f * gs);
        const auto l = clamp (10.0f, 240.0f, limit);
        const auto top = std::min (1.5f * l, 240.0f);
        // The grit fades out linearly as the bass frequency rises from l to top; l = 100 and lowF
        // = 125 give 1 - 25/50 = 0.5. When l is 240, top equals l, but lowF is capped at 240, so
        // the first branch wins and the division is never reached.
        const auto weight = lowF <= l ? 1.0f : (lowF >= top ? 0.0f : 1.0f - (lowF - l) / (top - l));
        gritAmount = weight * std::pow (b, 1.1f) * 1.1f * gm;
        // The grit centre is the lowest of the limit, the bass frequency and a quarter of the
        // rate, and never below 10 Hz. Its high- and low-pass corners are ratios of it: fg = 100
        // with ratios 1 and 5 gives 100 Hz and 500 Hz.
        const auto fg = std::max (10.0f, std::min ({ limit, lowF, fs / 4.0f }));
        const auto fgHigh = clamp (30.0f, 0.45f * fs, clamp (0.5f, 2.0f, t.highPassRatio) * fg);
        const auto fgLow = clamp (140.0f, 0.45f * fs, clamp (3.0f, 10.0f, t.lowPassRatio) * fg);

        // Designed in float as the chain designs them; the double form runs the same filters
        // (the float coefficients, widened) in double precision.
        using C = juce::dsp::IIR::Coefficients<float>;
        // JUCE keeps a second-order design as five values already divided by a0 (b0, b1, b2, a1,
        // a2), so rebuilding with a0 = 1 reproduces it in type T.
        auto widen = [] (juce::dsp::IIR::Coefficients<float>::Ptr c)
        {
            const auto* v = c->coefficients.begin();
            return typename juce::dsp::IIR::Coefficients<T>::Ptr (
                new juce::dsp::IIR::Coefficients<T> (T (v[0]), T (v[1]), T (v[2]), T (1), T (v[3]), T (v[4])));
        };
        const auto hp20 = widen (C::makeHighPass (sr, 20.0f, 0.7f));
        const auto hp12 = widen (C::makeHighPass (sr, 12.0f, 0.707f));
        // 20 kHz unless that passes 0.49 of the rate; at 44.1 kHz that bound is 21609 Hz, so 20
        // kHz stands.
        const auto topLp = widen (C::makeLowPass (sr, (float) std::min (0.49 * sr, 20000.0), 0.7f));
        const auto lowBp = widen (C::makeBandPass (sr, f, qbp));
        const auto hiBp = widen (C::makeBandPass (sr, hiF, clamp (0.23f, 2.3f, hiQ)));
        const auto resHp = widen (C::makeHighPass (sr, f, clamp (0.707f, 20.0f, resoQ)));
        const auto peak = widen (C::makePeakFilter (sr, f, 1.0f, peakDb < 0.0f ? 1.0f : std::pow (10.0f, std::min (peakDb, 6.0f) / 20.0f)));
        const auto gBp = widen (C::makeBandPass (sr, fg, 1.2f));
        const auto gHp12 = widen (C::makeHighPass (sr, 12.0f, 0.707f));
        const auto gHp = widen (C::makeHighPass (sr, fgHigh, 0.707f));
        const auto gLp = widen (C::makeLowPass (sr, fgLow, 0.707f));

        // Both channels share the coefficient objects but keep their own filter state, which reset
        // clears so a run starts from silence.
        for (auto& c : channels)
        {
            c.lowHp20.coefficients = hp20; c.lowHp12.coefficients = hp12; c.lowBp.coefficients = lowBp; c.lowLp.coefficients = topLp;
            c.hiHp20.coefficients = hp20; c.hiHp12.coefficients = hp12; c.hiBp.coefficients = hiBp; c.hiLp.coefficients = topLp;
            c.resHp.coefficients = resHp; c.peak.coefficients = peak;
            c.gBp.coefficients = gBp; c.gHp12.coefficients = gHp12; c.gHp.coefficients = gHp; c.gLp.coefficients = gLp;
            for (auto* filter : c.all())
                filter->reset();
        }

        limiterOn = (int) p.clipMode != 0;
        // One-pole release factor per sample, with a time constant of 0.01 s for clipMode 2 and
        // 0.15 s otherwise; at 48 kHz and 0.15 s this is exp(-1/7200), about 0.99986.
        release = (float) std::exp (-1.0 / (((int) p.clipMode == 2 ? 0.01 : 0.15) * std::max (1.0, sr)));
        polarity = p.wetPolarity > 0.5f ? -1.0f : 1.0f;
        // 6 ms rounded up and capped at 8192: 288 samples at 48 kHz and 265 at 44.1 kHz.
        maxDelay = std::min (8192, std::max (0, (int) std::ceil (sr * 0.006)));
        delaySamples = clamp (0.0f, (float) maxDelay, fs * p.msDelayForPhase * 0.001f);
        delay.setMaximumDelayInSamples (maxDelay + 8);
        // One sample per block and two channels, since samples are pushed and popped singly per
        // channel.
        delay.prepare ({ sr, 1, 2 });
        delay.reset();
        // Bypass forces a fully dry blend, so the output is the sanitized input.
        mix = p.bypassOn > 0.5f ? 0.0f : clamp (0.0f, 1.0f, p.globalMix / 100.0f);
    }

    // Processes n samples of 1 or 2 channels in place.
    void process (float* const* data, int numChannels, int n)
    {
        // bandIn and bandOut are reciprocal, about 0.501 and 1.995, so a band's send cut and
        // return boost cancel.
        const T bandIn = std::pow (10.0f, -0.3f), bandOut = std::pow (10.0f, 0.3f);
        const T k = std::pow (10.0f, 0.115f);
        const T outputTrim = std::pow (10.0f, -0.0975f);
        const T theta = std::pow (10.0f, -0.0005f), ceiling = std::pow (10.0f, -0.00015f);
        const T one = 1;
        // With unity polarity and zero delay the delay line is never fed; the settings are fixed,
        // so this holds for the whole run.
        const bool delayActive = polarity != 1.0f || delaySamples != 0.0f;

        for (int i = 0; i < n; ++i)
        {
            for (int ch = 0; ch < numChannels; ++ch)
            {
                auto& c = channels[ch];
                float input = data[ch][i];
                // Non-finite input becomes zero before dry is taken, so both the dry and the wet
                // path see silence there.
                if (! std::isfinite (input))
                    input = 0.0f;
                const T dry = input;
                T x = input;

                x = x * inputGain;
                x = x * pre;
                if (trafo > 1.0e-6f)
                    x = x + trafo * (std::tanh (k * x) / k - x);
                if (gritAmount > 1.0e-6f)
                {
                    auto u = c.gBp.processSample (x) * gritDrive;
                    // The u² term makes the curve asymmetric, adding even harmonics and a DC
                    // offset in proportion to gritBias; the 12 Hz high-pass that follows removes
                    // that offset.
                    u = std::tanh (u + gritBias * u * u);
                    u = c.gLp.processSample (c.gHp.processSample (c.gHp12.processSample (u)));
                    x = x + gritAmount * u;
                }

                auto lowDriveStage = [&] (T v)
                {
                    if (lowMix <= 1.0e-6f)
                        return v;
                    auto u = c.lowHp20.processSample (v * bandIn);
                    u = c.lowHp12.processSample (lowDrive * u);
                    u = c.lowLp.processSample (c.lowBp.processSample (u));
                    return v + std::tanh (u) * (bandOut * lowComp * lowMix);
                };
                auto resonance = [&] (T v) { return c.peak.processSample (c.resHp.processSample (v)) * T (lowTrim); };
                // Decides whether the resonance filters see the driven signal or the drive stage
                // sees the resonated one.
                x = in.settings.bassResoPostDrive ? resonance (lowDriveStage (x)) : lowDriveStage (resonance (x));

                if (hiMix > 1.0e-6f)
                {
                    auto u = c.hiHp20.processSample (x * bandIn);
                    u = c.hiHp12.processSample (hiDrive * u);
                    u = c.hiLp.processSample (c.hiBp.processSample (u));
                    x = x + std::tanh (u) * (bandOut * hiComp * hiMix);
                }
                x = x * post * outputTrim;
                x = x * outputGain;

                if (limiterOn)
                {
                    // the limiter's recursion on the distance from unity, a = 1 - g (the mended
                    // release, see Limiter.h): a = 1 - r on attack, (1 - r)(1 - F) + F a otherwise.
                    const T r = std::abs (x) > theta ? theta / std::abs (x) : one;
                    const T target = one - r;
                    const T f = release;
                    // Attack is instant when more reduction is needed; otherwise a decays toward
                    // the target by F per sample, so on quiet input it falls geometrically toward
                    // zero.
                    c.attenuation = c.attenuation < target ? target : target * (one - f) + f * c.attenuation;
                    const T y = std::min (ceiling, std::max (-ceiling, x * (one - c.attenuation)));
                    // With the amount at one this is y, written as a blend so the float rounding
                    // follows x + amount·(y - x).
                    x = x + one * (y - x);
                }

                if (in.settings.v3Enabled)
                {
                    const auto& table = DriftStage::table (ch);
                    // The unsigned phase wraps modulo 2^32. Its top 11 bits index the 2048-entry
                    // table and its low 21 bits, scaled by 2^-21, give the interpolation fraction.
                    c.phase += ch == 0 ? 691u : 839u;
                    const auto index = c.phase >> 21;
                    const auto frac = (float) (c.phase & 0x1FFFFFu) * (1.0f / 2097152.0f);
                    const T v = table[index] + (table[(index + 1) % 2048] - table[index]) * frac;
                    const T beta = T (0.0018f) * v, kappa = T (1.012f) + T (0.006f) * v;
                    const T t0 = std::tanh (kappa * beta), t1 = std::tanh (kappa * (x + beta));
                    const T slope = kappa * (one - t0 * t0);
                    // (t1 - t0)/slope is zero at x = 0 with unit slope there, because slope is the
                    // derivative of t1 at x = 0. The 0.05 floor bounds the division, and only 1.4
                    // % of the curve is blended in.
                    x = x + T (0.014f) * ((t1 - t0) / std::max (slope, T (0.05f)) - x);
                }

                if (delayActive)
                {
                    delay.pushSample (ch, x);
                    x = T (polarity) * delay.popSample (ch, T (delaySamples));
                }

                // mix 0 returns dry exactly; 0.3 gives 0.3·wet + 0.7·dry.
                data[ch][i] = (float) (x * T (mix) + dry * (one - T (mix)));
            }
        }
    }

private:
    // Per-channel state: fourteen filters, the limiter attenuation starting at 0 (unity gain) and
    // the drift phase.
    struct Channel
    {
        juce::dsp::IIR::Filter<T> lowHp20, lowHp12, lowBp, lowLp, hiHp20, hiHp12, hiBp, hiLp, resHp, peak, gBp, gHp12, gHp, gLp;
        T attenuation = 0;
        std::uint32_t phase = 0;

        // Lists every filter for the constructor's reset loop; a filter added to Channel but not
        // here is skipped by that reset.
        std::vector<juce::dsp::IIR::Filter<T>*> all()
        {
            return { &lowHp20, &lowHp12, &lowBp, &lowLp, &hiHp20, &hiHp12, &hiBp, &hiLp, &resHp, &peak, &gBp, &gHp12, &gHp, &gLp };
        }
    };

    double sr;
    // Held by value; process reads bassResoPostDrive and v3Enabled from it on every sample.
    ChainInputs in;
    float inputGain, outputGain, pre, post, trafo;
    float lowDrive, lowComp, lowMix, lowTrim, hiDrive, hiComp, hiMix;
    float gritBias, gritDrive, gritAmount;
    bool limiterOn;
    float release, polarity, delaySamples, mix;
    int maxDelay;
    // process indexes channels[ch], so numChannels must not exceed two.
    Channel channels[2] { {}, {} };
    juce::dsp::DelayLine<T, juce::dsp::DelayLineInterpolationTypes::Linear> delay;

public:
    // The drift phases start where the chain's start.
    void setDriftPhases (std::uint32_t left, std::uint32_t right)
    {
        // Without this call both phases start at 0.
        channels[0].phase = left;
        channels[1].phase = right;
    }
};
// The form the fidelity test compares against; ReferenceChainT<double> shows how far the float
// form itself is from the same formulas computed in double precision.
using ReferenceChain = ReferenceChainT<float>;
} // namespace tolvar::testing
