#pragma once

#include <vector>

namespace tolvar::measure
{
// The strongest component of a steady tone's output spectrum that is not a harmonic of the tone:
// what a drive stage folds back from above half the sample rate (and any other inharmonic tone
// or noise peak), relative to the fundamental.
struct FoldBack
{
    double dbc = 0.0;       // below the fundamental: negative
    double frequency = 0.0; // Hz
};

// samples: the settled output, windowed with a seven-term Blackman-Harris window over the largest
// power of two it holds. Bins closer than harmonicGuardBins to a multiple of the tone (DC
// included) belong to the harmonic there; each level is the energy of a main lobe, so the skirt
// of a harmonic is never counted as something else.
FoldBack measureFoldBack (const std::vector<float>& samples, double sampleRate, double toneFrequency);

inline constexpr int harmonicGuardBins = 16;
} // namespace tolvar::measure
