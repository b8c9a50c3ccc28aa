#pragma once
// The hidden temporary files of this process: made here, and either given their final
// name or removed here. An interrupted run (SIGINT, SIGTERM, SIGHUP) removes them all
// before it ends with the signal, as the user expects of an interrupted program; only a
// run killed outright (SIGKILL, a crash) can leave one behind.
#include "tools/tool_support/expected.h"

#include <mutex>
#include <string>

namespace temporary_files {

struct created {
    int fd = -1;
    std::string path;
};

// Makes a new file from `pattern`, whose last six characters are "XXXXXX" (mkstemp).
// `subject` names the output the file is for, in the problem.
expected<created> create(std::string pattern, const std::string& subject);

// Removes the file and forgets it.
void remove(const std::string& path);

// Forgets the file without removing it: it has taken another name.
void forget(const std::string& path);

// While the lock is held, an interruption waits: a group of renames that must happen
// together (an output transaction's commit) is never cut in half.
std::unique_lock<std::recursive_mutex> hold();

// From now on SIGINT, SIGTERM and SIGHUP remove every temporary file and then end the
// process by the signal. Call once, first thing in main, before any other thread starts:
// the signals are blocked in every thread and taken by a thread of their own.
void remove_when_interrupted();

}  // namespace temporary_files
