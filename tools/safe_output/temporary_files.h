#pragma once
// The hidden temporary files of this process: made here, and either given their final
// name or removed here. An interrupted run (SIGINT, SIGTERM, SIGHUP) removes them all
// before it ends with the signal, as the user expects of an interrupted program; only a
// run killed outright (SIGKILL, a crash) can leave one behind.
#include "tools/tool_support/expected.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

namespace terrain {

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

// Removes every temporary file and keeps new ones from being made or renamed until the
// process ends: for a program ending beyond any catch, which calls this last.
void remove_all_for_good();

// While the lock is held, an interruption waits: a group of renames that must happen
// together (an output transaction's commit) is never cut in half.
std::unique_lock<std::recursive_mutex> hold();

// While one lives, SIGINT, SIGTERM and SIGHUP remove every temporary file and then end
// the process by the signal. Make one first thing in main, before any other thread
// starts: the signals are blocked in every thread and taken by a thread of its own.
class removal_on_interruption {
public:
    removal_on_interruption();
    ~removal_on_interruption();
    removal_on_interruption(const removal_on_interruption&) = delete;
    removal_on_interruption& operator=(const removal_on_interruption&) = delete;

private:
    std::atomic<bool> stopping_{false};
    std::thread watcher_;
};

}  // namespace temporary_files

}  // namespace terrain
