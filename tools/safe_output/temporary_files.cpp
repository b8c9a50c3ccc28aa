#include "tools/safe_output/temporary_files.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <cstring>
#include <pthread.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace terrain {

namespace {

struct registry {
    std::recursive_mutex lock;
    std::vector<std::string> paths;
};

registry& files() {
    static registry instance;
    return instance;
}

void forget_locked(registry& r, const std::string& path) {
    const auto it = std::find(r.paths.begin(), r.paths.end(), path);
    if (it != r.paths.end()) r.paths.erase(it);
}

sigset_t interruptions() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&set, signal);
    return set;
}

[[noreturn]] void remove_all_and_end(int signal) {
    temporary_files::remove_all_for_good();
    // End by the signal itself, so that the parent sees an interrupted program
    // (a shell reports 128 + the signal's number).
    std::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    std::raise(signal);
    std::_Exit(128 + signal);
}

}  // namespace

namespace temporary_files {

expected<created> create(std::string pattern, const std::string& subject) {
    registry& r = files();
    const std::lock_guard<std::recursive_mutex> guard(r.lock);
    // What may fail for want of memory is done before the file is made: no file exists
    // that the registry does not know.
    r.paths.reserve(r.paths.size() + 1);
    std::string entry = pattern;
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        return problem{exit_output_failed, subject, std::string("cannot create the file: ") + std::strerror(errno)};
    }
    entry.replace(0, entry.size(), pattern);  // the same length: no allocation
    r.paths.push_back(std::move(entry));
    return created{fd, std::move(pattern)};
}

void remove(const std::string& path) {
    registry& r = files();
    const std::lock_guard<std::recursive_mutex> guard(r.lock);
    ::unlink(path.c_str());
    forget_locked(r, path);
}

void forget(const std::string& path) {
    registry& r = files();
    const std::lock_guard<std::recursive_mutex> guard(r.lock);
    forget_locked(r, path);
}

void remove_all_for_good() {
    registry& r = files();
    r.lock.lock();  // kept: no commit may start while the process ends
    for (const std::string& path : r.paths) ::unlink(path.c_str());
}

std::unique_lock<std::recursive_mutex> hold() { return std::unique_lock<std::recursive_mutex>(files().lock); }

removal_on_interruption::removal_on_interruption() {
    const sigset_t set = interruptions();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    watcher_ = std::thread([this, set] {
        int signal = 0;
        while (sigwait(&set, &signal) != 0) {
        }
        if (!stopping_) remove_all_and_end(signal);
    });
}

removal_on_interruption::~removal_on_interruption() {
    // Wakes the watcher with one of its own signals, telling it that this one is not real.
    stopping_ = true;
    pthread_kill(watcher_.native_handle(), SIGTERM);
    watcher_.join();
    // An interruption that came in meanwhile ends the process as it would have.
    const sigset_t set = interruptions();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

}  // namespace temporary_files

}  // namespace terrain
