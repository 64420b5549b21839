/*
 * Records, for one thread, each distinct call stack under which an interposed allocation, lock,
 * wait, sleep or write happens, and later turns those stacks into named sites. The constructor
 * finds the executable ranges that the watched file occupies among the loaded objects; start()
 * makes this recorder the observer of the calling thread's call record and turns counting on, and
 * stop() puts both back. observe() hashes each backtrace into a table of 1024 slots set up at
 * construction, using only a stack array, and counts calls that find no slot as lost. Once
 * recording is done, sites() resolves return addresses to function names with addr2line, one run
 * per object, and strips the recorder's own frames from the top of each stack.
 */
#include "CallSiteRecorder.h"

#include <execinfo.h>
#include <link.h>
#include <sys/stat.h>

#include <map>

namespace tolvar::hosttest
{
namespace
{
// Executable code of every loaded object whose path is the given one.
struct LoadedObject
{
    // dl_iterate_phdr reports the main program with an empty name; fileOf substitutes the running
    // executable's path.
    juce::String path; // empty for the executable itself
    // bias is the object's load address, and subtracting it gives the file-relative address
    // addr2line expects; begin and end bound one segment at run time, half open.
    std::uintptr_t bias = 0, begin = 0, end = 0;
};

std::vector<LoadedObject> loadedObjects()
{
    std::vector<LoadedObject> objects;
    // The callback adds one entry per executable PT_LOAD segment, so one object can give several
    // entries; returning 0 keeps the iteration going.
    dl_iterate_phdr (
        [] (dl_phdr_info* info, size_t, void* context) {
            auto& list = *static_cast<std::vector<LoadedObject>*> (context);
            for (int i = 0; i < info->dlpi_phnum; ++i)
            {
                const auto& segment = info->dlpi_phdr[i];
                if (segment.p_type != PT_LOAD || (segment.p_flags & PF_X) == 0)
                    continue;
                // For example, an object loaded at 0x7f0000000000 with a segment at p_vaddr 0x1000
                // begins at 0x7f0000001000.
                const auto begin = (std::uintptr_t) info->dlpi_addr + segment.p_vaddr;
                list.push_back ({ juce::String (info->dlpi_name), (std::uintptr_t) info->dlpi_addr, begin,
                                  begin + segment.p_memsz });
            }
            return 0;
        },
        &objects);
    return objects;
}

const LoadedObject* objectAt (const std::vector<LoadedObject>& objects, std::uintptr_t address)
{
    for (const auto& o : objects)
        if (address >= o.begin && address < o.end)
            return &o;
    return nullptr;
}

// The same file on disk, whichever symbolic links or mounts lead to it.
bool isSameFile (const juce::String& a, const juce::File& b)
{
    // Equal device and inode numbers mean the same file; if either stat fails, the answer is
    // false.
    struct stat sa {}, sb {};
    return stat (a.toRawUTF8(), &sa) == 0 && stat (b.getFullPathName().toRawUTF8(), &sb) == 0
           && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

juce::String fileOf (const LoadedObject& o)
{
    return o.path.isEmpty() ? juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName()
                            : o.path;
}

// Function names for addresses inside one file, through binutils' addr2line, which also reads the
// symbols a shared object keeps to itself.
std::vector<juce::String> functionsIn (const juce::String& file, const std::vector<std::uintptr_t>& offsets)
{
    // -f prints the function name and -C demangles it; every address becomes one hexadecimal
    // argument.
    juce::StringArray command { "addr2line", "-f", "-C", "-e", file };
    for (auto offset : offsets)
        command.add ("0x" + juce::String::toHexString ((juce::int64) offset));

    std::vector<juce::String> names (offsets.size(), "??");
    juce::ChildProcess process;
    if (! process.start (command, juce::ChildProcess::wantStdOut))
        return names;
    const auto lines = juce::StringArray::fromLines (process.readAllProcessOutput());
    for (size_t i = 0; i < names.size() && (int) (2 * i) < lines.size(); ++i)
        names[i] = lines[(int) (2 * i)];
    return names;
}

// The functions of the interposition itself (support/RealtimeCalls.cpp) and of this recorder,
// which sit on top of every recorded stack.
bool isProbeFrame (const CallSiteRecorder::Frame& frame, const juce::String& executable)
{
    // Only the function's name is compared, without its parameter list, and only for frames in the
    // test executable.
    static const juce::StringArray interposed { "malloc", "calloc", "realloc", "reallocarray", "posix_memalign",
                                                "aligned_alloc", "memalign", "valloc", "pvalloc", "free",
                                                "pthread_mutex_lock", "pthread_mutex_trylock",
                                                "pthread_mutex_timedlock", "pthread_rwlock_rdlock",
                                                "pthread_rwlock_wrlock", "pthread_rwlock_tryrdlock",
                                                "pthread_rwlock_trywrlock", "pthread_cond_wait",
                                                "pthread_cond_timedwait", "pthread_cond_clockwait", "sem_wait",
                                                "sem_timedwait", "poll", "ppoll", "select", "epoll_wait", "nanosleep",
                                                "clock_nanosleep", "usleep", "sleep", "write", "writev", "pwrite",
                                                "send", "sendto", "sendmsg", "fwrite" };
    // A frame in any other object is never a probe frame, so a malloc frame in the host or the
    // plug-in stays in the stack.
    if (frame.object != executable)
        return false;
    const auto name = frame.function.upToFirstOccurrenceOf ("(", false, false);
    return interposed.contains (name) || name.startsWith ("operator new") || name.startsWith ("operator delete")
           || name.contains ("tolvar::testing::") || name.startsWith ("tolvar::hosttest::CallSiteRecorder::");
}
} // namespace

CallSiteRecorder::CallSiteRecorder (const juce::File& watchedFile) : table (1024)
{
    // Only objects with a path that is the same file on disk as watchedFile count; the executable,
    // with its empty path, never does.
    for (const auto& o : loadedObjects())
        if (o.path.isNotEmpty() && isSameFile (o.path, watchedFile))
            watched.push_back ({ o.begin, o.end });

    // The first call of backtrace loads the unwinder: let that happen here, not while recording.
    void* frames[maxDepth];
    backtrace (frames, maxDepth);
}

CallSiteRecorder::~CallSiteRecorder() { stop(); }

void CallSiteRecorder::start() noexcept
{
    // Recording is bound to the thread that calls start(), and that thread's earlier counting flag
    // is kept so that stop() can restore it.
    recordingThread = &testing::callsOfThisThread();
    wasCounting = recordingThread->counting;
    recordingThread->observer = this;
    recordingThread->counting = true;
}

void CallSiteRecorder::stop() noexcept
{
    // stop() does nothing once stopped, so the destructor can call it after an explicit stop().
    if (recordingThread == nullptr)
        return;
    recordingThread->counting = wasCounting;
    recordingThread->observer = nullptr;
    recordingThread = nullptr;
}

bool CallSiteRecorder::isWatched (const void* address) const noexcept
{
    const auto a = (std::uintptr_t) address;
    for (const auto& r : watched)
        if (a >= r.begin && a < r.end)
            return true;
    return false;
}

void CallSiteRecorder::observe (testing::RealtimeCall kind) noexcept
{
    // A stack array, so that recording itself allocates nothing while the call being observed is
    // intercepted.
    void* frames[maxDepth];
    const int depth = backtrace (frames, maxDepth);

    // The seed mixes in the call kind, so the same stack under different calls hashes apart; each
    // frame is xored in and then multiplied.
    std::uint64_t hash = 1469598103934665603ull ^ (std::uint64_t) kind;
    for (int i = 0; i < depth; ++i)
        hash = (hash ^ (std::uint64_t) (std::uintptr_t) frames[i]) * 1099511628211ull;
    // Setting the low bit keeps every hash non-zero, because a zero hash marks an empty slot.
    hash |= 1;

    const auto size = table.size();
    // Linear probing from hash modulo size, wrapping around; the full compare of kind, depth and
    // frames keeps two stacks with the same hash apart.
    for (size_t probe = 0; probe < size; ++probe)
    {
        auto& entry = table[(hash + probe) % size];
        if (entry.hash == hash && entry.kind == kind && entry.depth == depth
            && std::equal (frames, frames + depth, entry.frames))
        {
            ++entry.count;
            return;
        }
        if (entry.hash == 0)
        {
            entry.hash = hash;
            entry.kind = kind;
            entry.depth = depth;
            entry.count = 1;
            std::copy (frames, frames + depth, entry.frames);
            // A stack that fills maxDepth may have lost deeper frames, so it counts as inside the
            // watched file even if no kept frame is.
            entry.insideWatched = depth == maxDepth || std::any_of (frames, frames + depth, [this] (void* f) { return isWatched (f); });
            return;
        }
    }
    // Reached only when all slots are taken and none holds this stack.
    ++lostCalls;
}

std::vector<CallSiteRecorder::Site> CallSiteRecorder::sites() const
{
    const auto objects = loadedObjects();
    // Frame::object holds a file name, so the executable is compared by file name as well.
    const auto executable = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFileName();

    // Every distinct return address, by the object it lies in. A return address points after its
    // call; one byte back is inside the calling function.
    std::map<const LoadedObject*, std::map<std::uintptr_t, Frame>> byObject;
    for (const auto& entry : table)
        for (int i = 0; i < entry.depth; ++i)
        {
            // One byte back: a return address of 0x1005 is looked up as 0x1004, inside the call.
            const auto address = (std::uintptr_t) entry.frames[i] - 1;
            if (auto* o = objectAt (objects, address))
                byObject[o][address - o->bias] = {};
        }

    for (auto& [object, frames] : byObject)
    {
        std::vector<std::uintptr_t> offsets;
        for (const auto& f : frames)
            offsets.push_back (f.first);
        // One addr2line run per object, with all of that object's offsets at once.
        const auto names = functionsIn (fileOf (*object), offsets);
        const auto file = juce::File (fileOf (*object)).getFileName();
        size_t i = 0;
        // std::map iterates in the same key order used to build offsets, so names[i] belongs to
        // the i-th frame.
        for (auto& f : frames)
            f.second = { names[i++], file };
    }

    std::vector<Site> result;
    for (const auto& entry : table)
    {
        // Empty slots have hash 0 and are skipped.
        if (entry.hash == 0)
            continue;
        Site site { entry.kind, entry.count, entry.insideWatched, {} };
        for (int i = 0; i < entry.depth; ++i)
        {
            const auto address = (std::uintptr_t) entry.frames[i] - 1;
            auto* o = objectAt (objects, address);
            site.frames.push_back (o != nullptr ? byObject[o][address - o->bias] : Frame { "??", "?" });
        }
        // Drop the recorder and the interposed function on top: the stack starts at their caller.
        const auto caller = std::find_if_not (site.frames.begin(), site.frames.end(),
                                              [&] (const Frame& f) { return isProbeFrame (f, executable); });
        // Only the leading run of probe frames is removed; a probe frame deeper in the stack
        // stays.
        site.frames.erase (site.frames.begin(), caller);
        result.push_back (std::move (site));
    }
    return result;
}

juce::String describe (const CallSiteRecorder::Site& site, int maxFrames)
{
    juce::String text;
    // One header line: how many times, which call, and whether the stack touched the watched file.
    text << site.count << " x " << testing::nameOf (site.kind) << (site.insideWatched ? " (in the plug-in)" : " (host)");
    // At most maxFrames frames follow, one per indented line, fewer if the stack is shorter.
    for (int i = 0; i < (int) site.frames.size() && i < maxFrames; ++i)
        text << "\n    " << site.frames[(size_t) i].function << "  [" << site.frames[(size_t) i].object << "]";
    return text;
}
} // namespace tolvar::hosttest
