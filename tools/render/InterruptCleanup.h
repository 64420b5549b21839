#pragma once

#include <string>

// An interrupted run (SIGINT, SIGTERM, SIGHUP) leaves nothing behind. The signals are blocked in
// every thread and one watcher thread waits for them: it removes every temporary file that is
// still tracked and ends the process with 128 + the signal's number. Creating, renaming and
// removing a tracked file take the same lock as that clean-up, so an interrupt finds each output
// either still temporary (and removes it) or complete under its own name.
namespace tolvar::render::interrupts
{
// Call first in main, before any other thread starts: threads inherit the blocked signals. A
// signal that the caller ignores (nohup ignores SIGHUP) stays ignored.
void install();

// Creates a file that must not exist yet and tracks it. The open descriptor, or -1 with errno set.
int createTracked (const std::string& path);

// Renames a tracked file over its target and stops tracking it. False, with errno set, when the
// rename failed; the file is then still tracked.
bool commitTracked (const std::string& from, const std::string& to);

// Deletes a tracked file and stops tracking it.
void removeTracked (const std::string& path);
} // namespace tolvar::render::interrupts
