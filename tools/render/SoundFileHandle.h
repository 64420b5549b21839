#pragma once

#include <juce_core/juce_core.h>
#include <sndfile.h>

#include <memory>

namespace tolvar::render
{
struct SoundFileCloser
{
    void operator() (SNDFILE* file) const noexcept { sf_close (file); }
};

// An open libsndfile file, closed when the handle goes.
using SoundFileHandle = std::unique_ptr<SNDFILE, SoundFileCloser>;

inline SoundFileHandle openSoundFile (const juce::File& file, int mode, SF_INFO& info)
{
    return SoundFileHandle (sf_open (file.getFullPathName().toRawUTF8(), mode, &info));
}

// On a descriptor the caller owns: closing the handle leaves it open.
inline SoundFileHandle openSoundFile (int descriptor, int mode, SF_INFO& info)
{
    return SoundFileHandle (sf_open_fd (descriptor, mode, &info, SF_FALSE));
}
} // namespace tolvar::render
