#pragma once

#include <juce_core/juce_core.h>
#include <sndfile.h>

#include <optional>

// What libsndfile lets through or cannot say about an input file, found out before rendering.
namespace tolvar::render
{
// A WAV or AIFF file cut off inside its audio: libsndfile then reads the part that is there
// without complaint, but notes in its log that the data chunk declares more bytes than the file
// holds. Both counts, in bytes, or nothing when the chunk is whole.
struct ShortDataChunk
{
    juce::int64 declaredBytes = 0, presentBytes = 0;
};
std::optional<ShortDataChunk> findShortDataChunk (SNDFILE* sound);

// Whether an Ogg file runs page by page to a complete last page that ends its stream. A file cut
// off anywhere (also exactly between two pages) does not.
bool oggStreamIsComplete (const juce::File& file);

// The sample rate a WAV (RIFF, RIFX, RF64) or AIFF/AIFC header declares, read directly from the
// header: libsndfile refuses to open files whose rate does not fit its int, and then cannot say
// what the rate was. Nothing for other formats or when no rate is found.
std::optional<double> declaredSampleRate (const juce::File& file);
} // namespace tolvar::render
