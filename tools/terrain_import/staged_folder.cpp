/*
 * Writes output files into one folder under temporary names, then renames them all into place
 * while interruptions are held off, and undoes the renames when one fails. Each entry keeps its
 * temporary path until the file takes its name, and a backup path while a replaced file is kept.
 * The destructor removes any path still recorded, so entries cleared by a finished commit leave
 * nothing to remove.
 */
#include "tools/terrain_import/staged_folder.h"

#include "tools/terrain_import/temporary_files.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace terrain {
namespace {

problem failure(const std::string& subject, const char* what) {
    // errno is read here, so this must be called before anything else can change it.
    return {exit_output_failed, subject, std::string(what) + ": " + std::strerror(errno)};
}

}  // namespace

staged_folder::staged_folder(std::string folder) : folder_(std::move(folder)) {}

staged_folder::~staged_folder() {
    for (const staged_file& file : staged_) {
        if (!file.temporary.empty()) temporary_files::remove(file.temporary);
        if (!file.backup.empty()) temporary_files::remove(file.backup);
    }
}

expected<void> staged_folder::stage(const std::string& name, const std::string& bytes) {
    const std::string target = folder_ + "/" + name;
    // A short fixed pattern: it fits wherever the output's own name fits.
    const expected<temporary_files::created> made = temporary_files::create(folder_ + "/.convert-XXXXXX", target);
    if (!made) return made.error();
    // Recorded before writing, so a failed write still leaves the temporary for the destructor to
    // remove.
    staged_.push_back({target, made->path, ""});
    // umask can only be read by setting it, so it is put straight back. mkstemp makes the file
    // 0600; fchmod gives it the mode a plain new file would get, e.g. 0644 under a 022 mask.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    std::size_t done = 0;
    bool written = ::fchmod(made->fd, 0666 & ~mask) == 0;
    while (written && done < bytes.size()) {
        const ssize_t n = ::write(made->fd, bytes.data() + done, bytes.size() - done);
        // An interrupted write is retried; a write of zero bytes counts as a failure and ends the
        // loop instead of spinning.
        if (n < 0 && errno == EINTR) continue;
        written = n > 0;
        if (written) done += static_cast<std::size_t>(n);
    }
    // close may change errno, so the write's errno is kept for the message.
    const int saved = errno;
    const bool closed = ::close(made->fd) == 0;
    if (!written || !closed) {
        if (!written) errno = saved;
        return failure(target, "cannot write the file");
    }
    return {};
}

expected<void> staged_folder::commit() {
    // Not interrupted half way: a signal waits until the group is done or undone.
    const auto held = temporary_files::hold();
    std::size_t done = 0;
    const char* what = "";
    for (; done < staged_.size(); ++done) {
        staged_file& file = staged_[done];
        struct stat existing {};
        if (::lstat(file.target.c_str(), &existing) == 0) {
            const expected<temporary_files::created> backup =
                temporary_files::create(folder_ + "/.convert-old-XXXXXX", file.target);
            if (!backup) {
                what = "cannot keep the old file";
                break;
            }
            ::close(backup->fd);
            file.backup = backup->path;
            if (::rename(file.target.c_str(), file.backup.c_str()) != 0) {
                what = "cannot keep the old file";
                break;
            }
        }
        if (::rename(file.temporary.c_str(), file.target.c_str()) != 0) {
            what = "cannot replace the file";
            break;
        }
        // The temporary now bears the target's name, so it is forgotten, not removed: removing it
        // would delete the output.
        temporary_files::forget(file.temporary);
        file.temporary.clear();
    }
    if (done == staged_.size()) {
        for (staged_file& file : staged_) {
            if (!file.backup.empty()) temporary_files::remove(file.backup);
            file.backup.clear();
        }
        return {};
    }
    const problem failed = failure(staged_[done].target, what);
    // Put back what was replaced, newest first.
    for (std::size_t i = done + 1; i-- > 0;) {
        staged_file& file = staged_[i];
        if (file.temporary.empty()) ::unlink(file.target.c_str());
        if (!file.backup.empty() && ::rename(file.backup.c_str(), file.target.c_str()) == 0) {
            temporary_files::forget(file.backup);
            file.backup.clear();
        }
    }
    return failed;
}

}  // namespace terrain
