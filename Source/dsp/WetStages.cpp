/*
 * Sets up, retargets and runs one instance of the saturating stages at the host's rate times
 * oversampling. The constructor binds every stage to one shared filter bank and gathers their
 * biquads into a single list. restart clears the stages, designs the bank and snaps every control
 * to its target. setTargets, once per block, retargets the smoothers only when the parameters or
 * grit tuning changed. process runs the wet chain, then the output gain ramp, then the limiter.
 */
#include "dsp/WetStages.h"

#include "dsp/ControlTargets.h"
#include "dsp/GainRamp.h"

namespace tolvar
{
WetStages::WetStages (int factor) : oversampling (factor)
{
    // The bank is told its run rate before any stage binds to it.
    bank.runAtMultipleOfDesignRate (oversampling);
    lowDrive.bind (bank, bank.lowBandPass);
    hiBand.bind (bank, bank.hiBandPass);
    lowResonance.bind (bank);
    grit.bind (bank);

    // The list is filled in the order grit, low drive, low resonance, hi band.
    size_t n = 0;
    for (auto* b : grit.biquads()) biquads[n++] = b;
    for (auto* b : lowDrive.biquads()) biquads[n++] = b;
    for (auto* b : lowResonance.biquads()) biquads[n++] = b;
    for (auto* b : hiBand.biquads()) biquads[n++] = b;
}

GritStage::Controls WetStages::gritControls (float amount, float driveScale, float mixScale, float freqLimit,
                                             float lowFrequency, float bias) noexcept
{
    // The controls are recomputed only when one of the six inputs differs from the last call;
    // otherwise the stored result is returned.
    if (! gritInputs.check ({ amount, driveScale, mixScale, freqLimit, lowFrequency, bias }))
        gritControlsOfInputs = GritStage::computeControls (amount, driveScale, mixScale, freqLimit, lowFrequency, bias);
    return gritControlsOfInputs;
}

void WetStages::setTargets (const ChainInputs& inputs) noexcept
{
    // Parameters and grit tuning unchanged since the last call: every target stays as it is.
    if (targetInputs.check ({ inputs.params, inputs.settings.grit }))
        return;

    const auto& p = inputs.params;
    const auto& g = inputs.settings.grit;
    // sr is the stages' rate; hiFrequency gets the host rate, e.g. 192000 / 4 = 48000.
    const auto sr = (float) sampleRate;
    auto& c = controls;

    c.outputGain.setTargetValue (targets::gainFactor (p.outputGain));
    c.headroomPreDb.setTargetValue (targets::headroomPreDb (p.headroom));
    c.headroomPostDb.setTargetValue (targets::headroomPostDb (p.headroom));

    c.lowFrequency.setTargetValue (targets::lowFrequency (p.bassFrequency));
    c.lowResonanceQ.setTargetValue (targets::lowResonanceQ (p.bassAmplitude));
    c.lowPeakDb.setTargetValue (targets::lowPeakDb (p.bassAmplitude));
    c.lowTrimDb.setTargetValue (targets::lowTrimDb (p.bassAmplitude));
    c.lowDriveDb.setTargetValue (targets::lowDriveDb (p.bassDrive));
    c.lowCompensationDb.setTargetValue (targets::lowCompensationDb (p.bassDrive));
    c.lowMix.setTargetValue (juce::jlimit (0.0f, 1.0f, p.bassDriveAmount));

    // tol is a percentage: 50 gives 0.5.
    c.gritAmount.setTargetValue (juce::jlimit (0.0f, 1.0f, p.tol / 100.0f));
    // Percentages up to 400: 150 gives a scale of 1.5.
    c.gritDriveScale.setTargetValue (juce::jlimit (0.0f, 4.0f, g.drive / 100.0f));
    c.gritMixScale.setTargetValue (juce::jlimit (0.0f, 4.0f, g.mix / 100.0f));
    c.gritFreqLimit.setTargetValue (juce::jlimit (10.0f, 500.0f, g.freqLimit));
    c.gritHighPassRatio.setTargetValue (juce::jlimit (0.5f, 2.0f, g.highPassRatio));
    c.gritLowPassRatio.setTargetValue (juce::jlimit (3.0f, 10.0f, g.lowPassRatio));
    c.gritBias.setTargetValue (juce::jlimit (0.0f, 0.5f, g.bias));

    c.hiFrequency.setTargetValue (targets::hiFrequency (p.mainDriveFrequency, sr / (float) oversampling));
    c.hiQ.setTargetValue (targets::hiQ (p.mainDriveQ));
    c.hiDriveDb.setTargetValue (targets::hiDriveDb (p.mainDriveSaturation));
    c.hiCompensationDb.setTargetValue (targets::hiCompensationDb (p.mainDriveSaturation));
    c.hiMix.setTargetValue (juce::jlimit (0.0f, 1.0f, p.mainDriveAmount));

    c.trafoAmount.setTargetValue (p.trafoOn > 0.5f ? 1.0f : 0.0f);
    c.limiterAmount.setTargetValue (targets::limiterAmount (p.clipMode));

    // The release target moves only when the limiter reports a new release for this mode and rate.
    float release = 0.0f;
    if (limiter.releaseChanged (targets::limiterModeIndex (p.clipMode), sr, release))
        c.limiterRelease.setTargetValue (release);
}

void WetStages::setRampLengths() noexcept
{
    auto& c = controls;
    // Ramp lengths are in seconds at the stages' rate: 0.023 s at 192000 Hz is about 4416 samples.
    for (auto* s : { &c.outputGain, &c.headroomPreDb, &c.headroomPostDb, &c.lowFrequency, &c.lowResonanceQ,
                     &c.lowPeakDb, &c.lowTrimDb, &c.lowDriveDb, &c.lowCompensationDb, &c.lowMix, &c.gritAmount,
                     &c.hiFrequency, &c.hiQ, &c.hiDriveDb, &c.hiCompensationDb, &c.hiMix, &c.limiterAmount,
                     &c.limiterRelease })
        s->reset (sampleRate, (double) 0.023f);

    for (auto* s : { &c.gritDriveScale, &c.gritMixScale, &c.gritFreqLimit, &c.gritHighPassRatio,
                     &c.gritLowPassRatio, &c.gritBias })
        s->reset (sampleRate, (double) 0.020f);

    c.trafoAmount.reset (sampleRate, (double) 0.010f);
}

void WetStages::jumpToTargets() noexcept
{
    auto& c = controls;
    // Current value set to target, so no control ramps after this.
    for (auto* s : { &c.outputGain, &c.headroomPreDb, &c.headroomPostDb, &c.lowFrequency, &c.lowResonanceQ,
                     &c.lowPeakDb, &c.lowTrimDb, &c.lowDriveDb, &c.lowCompensationDb, &c.lowMix, &c.gritAmount,
                     &c.gritDriveScale, &c.gritMixScale, &c.gritFreqLimit, &c.gritHighPassRatio,
                     &c.gritLowPassRatio, &c.gritBias, &c.hiFrequency, &c.hiQ, &c.hiDriveDb, &c.hiCompensationDb,
                     &c.hiMix, &c.trafoAmount, &c.limiterAmount, &c.limiterRelease })
        s->setCurrentAndTargetValue (s->getTargetValue());
}

void WetStages::restart (double hostSampleRate, const ChainInputs& inputs) noexcept
{
    // The stages run at the raised rate, e.g. 48000 * 4 = 192000.
    sampleRate = hostSampleRate * oversampling;

    grit.reset();
    lowDrive.reset();
    hiBand.reset();
    lowResonance.reset();

    bank.designStatic (sampleRate);
    limiter.reset();

    const auto mode = targets::limiterModeIndex (inputs.params.clipMode);
    limiter.rememberRelease (mode, (float) sampleRate);
    // Set directly, because setTargets retargets the release only when the limiter reports a
    // change.
    controls.limiterRelease.setCurrentAndTargetValue (targets::limiterReleaseCoefficient (mode, (float) sampleRate));

    // Order matters: SmoothedValue::reset also snaps each value to its target; forget makes
    // setTargets run in full; jumpToTargets then snaps the new targets.
    setRampLengths();
    targetInputs.forget();
    setTargets (inputs);
    jumpToTargets();

    // Invalidating forces a redesign from the snapped values.
    filterUpdater.invalidate();
    filterUpdater.update (currentFilterInputs(), bank);
}

// Current values, not targets, so a redesign follows a ramp's present position.
FilterInputs WetStages::currentFilterInputs() const noexcept
{
    const auto& c = controls;
    FilterInputs in;
    in.sampleRate = (float) sampleRate;
    in.lowFrequency = c.lowFrequency.getCurrentValue();
    in.lowDriveDb = c.lowDriveDb.getCurrentValue();
    in.lowResonanceQ = c.lowResonanceQ.getCurrentValue();
    in.lowPeakDb = c.lowPeakDb.getCurrentValue();
    in.hiFrequency = c.hiFrequency.getCurrentValue();
    in.hiQ = c.hiQ.getCurrentValue();
    in.gritFreqLimit = c.gritFreqLimit.getCurrentValue();
    in.gritHighPassRatio = c.gritHighPassRatio.getCurrentValue();
    in.gritLowPassRatio = c.gritLowPassRatio.getCurrentValue();
    return in;
}

void WetStages::process (float* const* channels, int numChannels, int numSamples, bool resoPostDrive) noexcept
{
    runWetChain (channels, numChannels, numSamples, resoPostDrive);

    const auto outputStart = controls.outputGain.getCurrentValue();
    // skip advances the smoother by the whole block and returns its value at the block's end.
    const auto outputEnd = controls.outputGain.skip (numSamples);
    applyGainRamp (channels, numChannels, numSamples, outputStart, outputEnd);

    // The limiter reads and advances its own two smoothers.
    limiter.process (channels, numChannels, numSamples, controls.limiterAmount, controls.limiterRelease);
}
} // namespace tolvar
