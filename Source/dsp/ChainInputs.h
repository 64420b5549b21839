#pragma once

// Everything the signal chain reads at the start of a block: the eighteen parameters in their
// plain units and the processor settings that are not host parameters.
namespace tolvar
{
struct ParameterValues
{
    float bypassOn = 0.0f;
    float inputGain = 0.0f;           // dB
    float outputGain = 0.0f;          // dB
    float headroom = 0.5f;            // 0..1
    float trafoOn = 1.0f;
    float wetPolarity = 0.0f;
    float msDelayForPhase = 0.0f;     // ms
    float globalMix = 100.0f;         // %
    float clipMode = 0.0f;            // choice index
    float bassFrequency = 50.0f;      // Hz
    float bassAmplitude = 0.0f;       // 0..100
    float bassDrive = 0.0f;           // 0..100
    float bassDriveAmount = 1.0f;     // 0..1
    float tol = 0.0f;                 // 0..100
    float mainDriveFrequency = 2000.0f;
    float mainDriveQ = 50.0f;         // 0..100
    float mainDriveSaturation = 0.0f; // 0..100
    float mainDriveAmount = 1.0f;     // 0..1
};

struct GritTuning
{
    float drive = 100.0f;        // % of the nominal drive, 0..400
    float mix = 100.0f;          // % of the nominal mix, 0..400
    float freqLimit = 180.0f;    // Hz, 10..500
    float highPassRatio = 1.25f; // 0.5..2
    float lowPassRatio = 6.5f;   // 3..10
    float bias = 0.18f;          // 0..0.5
};

struct ChainSettings
{
    bool bassResoPostDrive = true;
    bool v3Enabled = false;
    bool hq = false; // the saturating stages oversampled, the output late by the HQ latency
    bool match = false; // the output kept as loud as the input (LevelMatch)
    // With the match on: how far OUT stands from the value the slot's preset was loaded with, in
    // dB. The match keeps the output this much louder than the input, so OUT still trims.
    float matchTrimDb = 0.0f;
    GritTuning grit;
};

struct ChainInputs
{
    ParameterValues params;
    ChainSettings settings;
};
} // namespace tolvar
