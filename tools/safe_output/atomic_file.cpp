#include "tools/safe_output/atomic_file.h"

#include "tools/safe_output/temporary_files.h"
#include "tools/safe_output/temporary_name.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace terrain {

namespace {

// Where the temporary file of `path` is made: beside it, under a hidden name that fits.
std::string hidden_pattern(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return hidden_temporary_pattern(path, limit > 0 ? static_cast<std::size_t>(limit) : 255);
}

// Whether renameat2's flags are refused because the file system or the kernel does not
// have them, rather than for the files at hand.
bool exchange_unsupported(int error) { return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP; }

// The process's file mode creation mask, read once: reading it means setting it, and
// it must not change under another thread's feet later on.
mode_t process_umask() {
    static const mode_t mask = [] {
        const mode_t m = ::umask(0);
        ::umask(m);
        return m;
    }();
    return mask;
}

// The permissions (and, where the system lets us, the owner) that the new file takes:
// those of the regular file it replaces, as editors keep them, or those any new file
// gets. Never set-user-ID or set-group-ID: those stay with the file they were given to.
bool give_permissions(int fd, const std::string& path) {
    struct stat target {};
    if (::lstat(path.c_str(), &target) == 0 && S_ISREG(target.st_mode)) {
        if (target.st_uid != ::geteuid() || target.st_gid != ::getegid()) {
            if (::fchown(fd, target.st_uid, target.st_gid) != 0) {
                // Only the superuser may give a file away: the new file stays ours.
            }
        }
        return ::fchmod(fd, target.st_mode & 01777) == 0;
    }
    return ::fchmod(fd, 0666 & ~process_umask()) == 0;
}

}  // namespace

atomic_file::atomic_file(std::string path) : path_(std::move(path)) {}

atomic_file::~atomic_file() {
    if (replaced_) restore();
    discard();
}

bool atomic_file::writes_in_place(const std::string& path) {
    struct stat target {};
    return ::stat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode) && !S_ISDIR(target.st_mode);
}

problem atomic_file::fail(const char* what) {
    // The system's memory, not the file: a resource failure like any other
    // (resource_failure.h), which unwinds through this file's destructor.
    if (errno == ENOMEM) throw std::bad_alloc();
    problem failure{exit_output_failed, path_, std::string(what) + ": " + std::strerror(errno)};
    discard();
    return failure;
}

void atomic_file::discard() {
    if (stream_) {
        std::fclose(stream_);
        stream_ = nullptr;
    }
    if (!temporary_path_.empty()) {
        temporary_files::remove(temporary_path_);
        temporary_path_.clear();
    }
}

expected<void> atomic_file::open() {
    if (writes_in_place(path_)) {
        in_place_ = true;
        stream_ = std::fopen(path_.c_str(), "wb");
        if (stream_ == nullptr) return fail("cannot open the file");
        return {};
    }
    expected<temporary_files::created> made = temporary_files::create(hidden_pattern(path_), path_);
    if (!made) return made.error();
    temporary_path_ = std::move(made->path);

    // mkstemp makes the file private (0600).
    if (!give_permissions(made->fd, path_)) {
        ::close(made->fd);
        return fail("cannot set the file's permissions");
    }
    stream_ = ::fdopen(made->fd, "wb");
    if (stream_ == nullptr) {
        ::close(made->fd);
        return fail("cannot write the file");
    }
    return {};
}

expected<void> atomic_file::write(const void* data, std::size_t size) {
    if (stream_ == nullptr) return problem{exit_output_failed, path_, "cannot write the file: it is not open"};
    if (size > 0 && std::fwrite(data, 1, size, stream_) != size) return fail("cannot write the file");
    return {};
}

expected<void> atomic_file::close() {
    if (stream_ == nullptr) return problem{exit_output_failed, path_, "cannot write the file: it is not open"};
    const bool written = std::fflush(stream_) == 0 && !std::ferror(stream_);
    const int saved = errno;
    const bool closed = std::fclose(stream_) == 0;
    stream_ = nullptr;
    if (!written || !closed) {
        if (!written) errno = saved;
        return fail("cannot write the file");
    }
    return {};
}

expected<void> atomic_file::replace() {
    if (stream_ != nullptr) {
        if (expected<void> closed = close(); !closed) return closed;
    }
    if (in_place_) return {};
    if (temporary_path_.empty()) return problem{exit_output_failed, path_, "cannot replace the file: nothing written"};

    const auto hold = temporary_files::hold();
    struct stat target {};
    had_previous_ = ::lstat(path_.c_str(), &target) == 0;
    if (had_previous_ && S_ISDIR(target.st_mode)) {
        errno = EISDIR;
        return fail("cannot replace the file");
    }
    if (!had_previous_) {
        if (::renameat2(AT_FDCWD, temporary_path_.c_str(), AT_FDCWD, path_.c_str(), RENAME_NOREPLACE) == 0) {
            temporary_files::forget(temporary_path_);
            temporary_path_.clear();
            replaced_ = true;
            return {};
        }
        if (errno != EEXIST && !exchange_unsupported(errno)) return fail("cannot replace the file");
        // Made meanwhile by someone else, or a file system without the flag: as below.
        had_previous_ = errno == EEXIST || ::lstat(path_.c_str(), &target) == 0;
    }
    // The new file and the old one swap names in one step: the name never lacks a
    // whole file, and the old one waits under the hidden name until keep() or restore().
    if (::renameat2(AT_FDCWD, temporary_path_.c_str(), AT_FDCWD, path_.c_str(), had_previous_ ? RENAME_EXCHANGE : 0) ==
        0) {
        previous_path_ = std::move(temporary_path_);
        temporary_path_.clear();
        if (!had_previous_) {
            temporary_files::forget(previous_path_);
            previous_path_.clear();
        }
        replaced_ = true;
        return {};
    }
    if (!exchange_unsupported(errno)) return fail("cannot replace the file");
    return replace_in_two_steps();
}

// Where names cannot be swapped in one step: the old file is moved aside first, then
// the new one takes the name.
expected<void> atomic_file::replace_in_two_steps() {
    // The old file's new name is reserved first, so that nothing else can take it; the
    // reserved file is only a placeholder until the old file has moved there.
    expected<temporary_files::created> aside = temporary_files::create(hidden_pattern(path_), path_);
    if (!aside) return aside.error();
    ::close(aside->fd);
    if (::rename(path_.c_str(), aside->path.c_str()) != 0) {
        const problem failure = fail("cannot replace the file");
        temporary_files::remove(aside->path);
        return failure;
    }
    previous_path_ = aside->path;
    if (::rename(temporary_path_.c_str(), path_.c_str()) != 0) {
        const problem failure = fail("cannot replace the file");
        // Put back; should even that fail, the old file stays whole under its hidden
        // name, which nothing removes.
        ::rename(previous_path_.c_str(), path_.c_str());
        temporary_files::forget(previous_path_);
        previous_path_.clear();
        return failure;
    }
    temporary_files::forget(temporary_path_);
    temporary_path_.clear();
    replaced_ = true;
    return {};
}

void atomic_file::restore() {
    if (!replaced_) return;
    const auto hold = temporary_files::hold();
    if (had_previous_) {
        // Swapped back, the new file is under the hidden name and is removed; where the
        // swap cannot be undone the old file is renamed back over the new one.
        if (::renameat2(AT_FDCWD, previous_path_.c_str(), AT_FDCWD, path_.c_str(), RENAME_EXCHANGE) == 0) {
            temporary_files::remove(previous_path_);
        } else if (::rename(previous_path_.c_str(), path_.c_str()) == 0) {
            temporary_files::forget(previous_path_);
        } else {
            // The target keeps the new file, whole; the old one stays whole under its
            // hidden name, which nothing removes.
            temporary_files::forget(previous_path_);
        }
        previous_path_.clear();
    } else {
        ::unlink(path_.c_str());
    }
    replaced_ = false;
}

void atomic_file::keep() {
    if (!replaced_) return;
    if (had_previous_) {
        temporary_files::remove(previous_path_);
        previous_path_.clear();
    }
    replaced_ = false;
}

expected<void> atomic_file::commit() {
    if (expected<void> replaced = replace(); !replaced) return replaced;
    keep();
    return {};
}

}  // namespace terrain
