#include "tools/terrain_import/atomic_file.h"

#include "tools/terrain_import/temporary_files.h"
#include "tools/terrain_import/temporary_name.h"

#include <cerrno>
#include <cstring>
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
    temporary_path_ = made->path;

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
    if (had_previous_) {
        // The old file's new name is reserved first, so that nothing else can take it.
        expected<temporary_files::created> aside = temporary_files::create(hidden_pattern(path_), path_);
        if (!aside) return aside.error();
        ::close(aside->fd);
        previous_path_ = aside->path;
        if (::rename(path_.c_str(), previous_path_.c_str()) != 0) {
            const problem failure = fail("cannot replace the file");
            temporary_files::remove(previous_path_);
            previous_path_.clear();
            return failure;
        }
    }
    if (::rename(temporary_path_.c_str(), path_.c_str()) != 0) {
        const problem failure = fail("cannot replace the file");
        if (had_previous_) {
            ::rename(previous_path_.c_str(), path_.c_str());
            temporary_files::forget(previous_path_);
            previous_path_.clear();
        }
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
        ::rename(previous_path_.c_str(), path_.c_str());
        temporary_files::forget(previous_path_);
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
