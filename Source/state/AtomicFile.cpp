/*
 * Writes a file by filling a temporary file beside it and then moving that file into the target's
 * place. writeFileAtomically checks the folder, writes and flushes the temporary through
 * AtomicReplacement, commits it, then checks the result's size. Any failing step returns false. On
 * POSIX systems the move is a single rename, so readers find either the old file or the complete
 * new one.
 */
#include "state/AtomicFile.h"

#include <cstdio>

#if JUCE_LINUX || JUCE_MAC || JUCE_BSD
 #include <unistd.h>
#endif

namespace tolvar
{
namespace
{
juce::File temporaryNameFor (const juce::File& target)
{
    // A hidden name with a random hex part, kept in the target's own folder because rename() swaps
    // in one step only within one file system; getNonexistentChildFile avoids a name that is
    // already taken.
    const auto stem = "." + target.getFileNameWithoutExtension() + "_temp"
                      + juce::String::toHexString (juce::Random::getSystemRandom().nextInt());
    return target.getParentDirectory().getNonexistentChildFile (stem, ".tmp", false);
}
} // namespace

AtomicReplacement::AtomicReplacement (const juce::File& target)
    : temporary (target, temporaryNameFor (target))
{
}

bool AtomicReplacement::commit() const
{
   #if JUCE_LINUX || JUCE_MAC || JUCE_BSD
    // rename() swaps the file in one step. JUCE's own replacement deletes the target first, so
    // another instance reading at that moment would find no file at all.
    const auto& from = temporary.getFile();
    const auto& to = temporary.getTargetFile();
    // rename() returns 0 on success and replaces an existing target.
    return std::rename (from.getFullPathName().toRawUTF8(), to.getFullPathName().toRawUTF8()) == 0;
   #else
    return temporary.overwriteTargetFileWithTemporary();
   #endif
}

bool canWrite (const juce::File& fileOrFolder)
{
   #if JUCE_LINUX || JUCE_MAC || JUCE_BSD
    if (fileOrFolder.exists())
        return access (fileOrFolder.getFullPathName().toRawUTF8(), W_OK) == 0;
    // A missing path asks about its nearest existing ancestor; the root is its own parent, so the
    // recursion stops there with false.
    return fileOrFolder.getParentDirectory() != fileOrFolder && canWrite (fileOrFolder.getParentDirectory());
   #else
    return fileOrFolder.hasWriteAccess();
   #endif
}

bool prepareParentFolder (const juce::File& target)
{
    auto parent = target.getParentDirectory();
    // Creates the folder if it is missing; false if that fails or the folder cannot be written.
    if (! parent.isDirectory() && ! parent.createDirectory().wasOk())
        return false;
    return canWrite (parent);
}

bool writeFileAtomically (const juce::File& target, const void* data, size_t numBytes)
{
    // Null data or zero bytes are refused, so an empty file is never written.
    if (data == nullptr || numBytes == 0 || ! prepareParentFolder (target))
        return false;

    AtomicReplacement replacement (target);
    {
        juce::FileOutputStream out (replacement.getTemporaryFile(), 32768);
        if (out.failedToOpen() || ! out.write (data, numBytes))
            return false;
        out.flush();
        if (out.getStatus().failed())
            return false;
    }

    // The final size check rejects a commit that left a file of another size in place.
    return replacement.commit() && target.existsAsFile() && target.getSize() == (juce::int64) numBytes;
}

bool writeFileAtomically (const juce::File& target, const juce::MemoryBlock& bytes)
{
    return writeFileAtomically (target, bytes.getData(), bytes.getSize());
}
} // namespace tolvar
