#pragma once

#include "dsp/ChainInputs.h"

#include <juce_core/juce_core.h>

#include <atomic>

namespace tolvar
{
// Processor settings that are not host parameters. The editor writes them on the message thread;
// the audio thread reads them once per block. Atomics with relaxed order: no locks, no tearing.
class ProcessorSettings
{
public:
    std::atomic<bool> bassResoPostDrive { true }; // saved with the session
    std::atomic<bool> uiShortcutsEnabled { true }; // saved with the session
    std::atomic<bool> v3Enabled { false }; // saved with the session
    // HQ: the saturating stages run oversampled; the output is late by the HQ latency. Saved with
    // the session. The audio thread crossfades to the new route at the next block; the processor
    // reports the new latency from the message thread.
    std::atomic<bool> hq { false };
    // MATCH: an automatic gain keeps the output as loud as the input (LevelMatch). Saved with the
    // session, never in presets: a way of listening, not a sound.
    std::atomic<bool> match { false };

    // Grit tuning: saved with the session, not in presets. Clamped when set.
    void setGritDrive (float percent) { gritDrive.store (juce::jlimit (0.0f, 400.0f, percent)); }
    void setGritMix (float percent) { gritMix.store (juce::jlimit (0.0f, 400.0f, percent)); }
    void setGritFreqLimit (float hz) { gritFreqLimit.store (juce::jlimit (10.0f, 500.0f, hz)); }
    void setGritHighPassRatio (float ratio) { gritHighPassRatio.store (juce::jlimit (0.5f, 2.0f, ratio)); }
    void setGritLowPassRatio (float ratio) { gritLowPassRatio.store (juce::jlimit (3.0f, 10.0f, ratio)); }
    void setGritBias (float bias) { gritBias.store (juce::jlimit (0.0f, 0.5f, bias)); }
    void setGritTuning (const GritTuning& grit)
    {
        setGritDrive (grit.drive);
        setGritMix (grit.mix);
        setGritFreqLimit (grit.freqLimit);
        setGritHighPassRatio (grit.highPassRatio);
        setGritLowPassRatio (grit.lowPassRatio);
        setGritBias (grit.bias);
    }

    ChainSettings snapshot() const noexcept
    {
        constexpr auto relaxed = std::memory_order_relaxed;
        ChainSettings s;
        s.bassResoPostDrive = bassResoPostDrive.load (relaxed);
        s.v3Enabled = v3Enabled.load (relaxed);
        s.hq = hq.load (relaxed);
        s.match = match.load (relaxed);
        s.grit.drive = gritDrive.load (relaxed);
        s.grit.mix = gritMix.load (relaxed);
        s.grit.freqLimit = gritFreqLimit.load (relaxed);
        s.grit.highPassRatio = gritHighPassRatio.load (relaxed);
        s.grit.lowPassRatio = gritLowPassRatio.load (relaxed);
        s.grit.bias = gritBias.load (relaxed);
        return s;
    }

private:
    const GritTuning defaults {};
    std::atomic<float> gritDrive { defaults.drive };
    std::atomic<float> gritMix { defaults.mix };
    std::atomic<float> gritFreqLimit { defaults.freqLimit };
    std::atomic<float> gritHighPassRatio { defaults.highPassRatio };
    std::atomic<float> gritLowPassRatio { defaults.lowPassRatio };
    std::atomic<float> gritBias { defaults.bias };
};
} // namespace tolvar
