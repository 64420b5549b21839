#pragma once

#include "Loudness.h"

#include <string>

namespace tolvar::measure
{
// The programs the level match is measured on, stereo, made the same way on every machine.
enum class Program
{
    pinkNoise,  // slightly decorrelated between the channels
    bassAndKick, // a saw and sine bass line in eighth notes with a kick on every beat
    sineSweep    // the same sine in both channels, 20 Hz to 20 kHz, logarithmic, slow
};

inline constexpr Program allPrograms[] { Program::pinkNoise, Program::bassAndKick, Program::sineSweep };

std::string programName (Program program);

// The program, seconds long, scaled so that its integrated loudness is `lufs`.
Stereo makeProgram (Program program, double sampleRate, double seconds, double lufs);

// The same signal multiplied by a factor that brings its integrated loudness to `lufs`.
void scaleToLoudness (Stereo& signal, double lufs);
} // namespace tolvar::measure
