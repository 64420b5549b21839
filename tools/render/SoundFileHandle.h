#pragma once

#include <juce_core/juce_core.h>
#include <sndfile.h>

#include <memory>
#include <mutex>
#include <string>

namespace tolvar::render
{
struct SoundFileCloser
{
    void operator() (SNDFILE* file) const noexcept { sf_close (file); }
};

// An open libsndfile file, closed when the handle goes.
using SoundFileHandle = std::unique_ptr<SNDFILE, SoundFileCloser>;

// libsndfile reports a failed open through one error of the whole process: opening under a lock
// keeps the message of each thread (the files of a batch open at once) its own. On failure the
// handle is empty and error says why.
template <typename Open>
SoundFileHandle openWithError (Open&& open, std::string& error)
{
    static std::mutex lock;
    const std::lock_guard<std::mutex> hold (lock);
    SoundFileHandle handle (open());
    if (handle == nullptr)
        error = sf_strerror (nullptr);
    return handle;
}

inline SoundFileHandle openSoundFile (const juce::File& file, int mode, SF_INFO& info, std::string& error)
{
    return openWithError ([&] { return sf_open (file.getFullPathName().toRawUTF8(), mode, &info); }, error);
}

// On a descriptor the caller owns: closing the handle leaves it open.
inline SoundFileHandle openSoundFile (int descriptor, int mode, SF_INFO& info, std::string& error)
{
    return openWithError ([&] { return sf_open_fd (descriptor, mode, &info, SF_FALSE); }, error);
}
} // namespace tolvar::render
