/*
 * Writes a file by creating a hidden temporary beside the target and renaming it over the target
 * only once every byte is written and the file closed. The constructor picks a free name and
 * creates it through the interrupt tracking, commit closes and renames, and the destructor removes
 * the temporary whenever commit was not reached, so a failed write leaves the target as it was.
 */
#include "TemporaryOutput.h"

#include "InterruptCleanup.h"
#include "RenderError.h"

#include <atomic>
#include <cerrno>
#include <system_error>
#include <unistd.h>

namespace tolvar::render
{
namespace
{
constexpr size_t keptNameBytes = 32;

// The first bytes of a UTF-8 name, never cutting a character in two.
std::string leadingBytes (const std::string& name, size_t limit)
{
    if (name.size() <= limit)
        return name;
    auto end = limit;
    // name[end] is the first byte left out; while it is a continuation byte the cut would split a
    // character, so end steps back to that character's lead byte and drops it whole.
    while (end > 0 && (static_cast<unsigned char> (name[end]) & 0xC0) == 0x80)
        --end;
    return name.substr (0, end);
}

juce::File temporaryNameFor (const juce::File& target)
{
    static std::atomic<unsigned> counter { 0 };
    // For target mix.wav, process 4242 and counter 0 this gives .mix.wav.4242-0.tmp; the atomic
    // counter keeps concurrent writers in one process apart.
    const auto name = "." + leadingBytes (target.getFileName().toStdString(), keptNameBytes) + "." + std::to_string (getpid())
                      + "-" + std::to_string (counter++) + ".tmp";
    return target.getParentDirectory().getChildFile (juce::String::fromUTF8 (name.c_str()));
}

std::string describe (const juce::File& file) { return file.getFullPathName().toStdString(); }

// What went wrong, from an errno taken right after the call that set it.
RenderError systemError (const char* what, const juce::File& target, int error)
{
    return { std::string (what) + " " + describe (target) + ": " + std::generic_category().message (error) };
}
} // namespace

TemporaryOutput::TemporaryOutput (const juce::File& targetFile) : target (targetFile)
{
    // Found out now rather than when the finished file is renamed into place.
    const auto nameBytes = (long) target.getFileName().getNumBytesAsUTF8();
    const auto longest = pathconf (target.getParentDirectory().getFullPathName().toRawUTF8(), _PC_NAME_MAX);
    // pathconf gives -1 when the limit is unknown or absent, and then no length check is made.
    if (longest > 0 && nameBytes > longest)
        throw RenderError { "cannot write " + describe (target) + ": File name too long (" + std::to_string (nameBytes)
                            + " bytes; the file system takes " + std::to_string (longest) + ")" };

    // A name that is taken (a leftover of a process with the same number) is skipped.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt)
    {
        temporary = temporaryNameFor (target);
        fd = interrupts::createTracked (describe (temporary));
        // EEXIST moves on to the next counter; any other failure ends the search at once.
        if (const auto error = errno; fd < 0 && error != EEXIST)
            throw systemError ("cannot write", target, error);
    }
    if (fd < 0)
        throw RenderError { "cannot write " + describe (target) + ": no free temporary name beside it" };
}

TemporaryOutput::~TemporaryOutput()
{
    if (fd >= 0)
        ::close (fd);
    if (! committed)
        interrupts::removeTracked (describe (temporary));
}

void TemporaryOutput::commit()
{
    const auto closed = ::close (fd);
    const auto closeError = errno;
    // Cleared before any throw, so the destructor never closes the descriptor twice; committed
    // stays false on failure and the temporary is removed.
    fd = -1;
    if (closed != 0)
        throw systemError ("cannot write", target, closeError);
    const auto renamed = interrupts::commitTracked (describe (temporary), describe (target));
    if (const auto error = errno; ! renamed)
        throw systemError ("cannot replace", target, error);
    committed = true;
}

void writeWholeFile (const juce::File& target, const juce::MemoryBlock& bytes)
{
    TemporaryOutput output (target);
    const auto* data = static_cast<const char*> (bytes.getData());
    for (size_t done = 0; done < bytes.getSize();)
    {
        const auto n = ::write (output.descriptor(), data + done, bytes.getSize() - done);
        // A write that returns 0 makes no progress and is reported as no space rather than looping
        // forever, while EINTR retries the same write.
        const auto error = n < 0 ? errno : ENOSPC;
        if (n < 0 && error == EINTR)
            continue;
        if (n <= 0)
            throw systemError ("cannot write", target, error);
        done += (size_t) n;
    }
    output.commit();
}
} // namespace tolvar::render
