#include "tools/terrain_import/staged_folder.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace terrain {
namespace {

// A fresh, unique hidden name in the folder, short enough for any output name.
bool reserve_name(const std::string& folder, const char* kind, std::string& path, int& fd) {
    path = folder + "/." + kind + "-XXXXXX";
    fd = ::mkstemp(path.data());
    return fd >= 0;
}

}  // namespace

staged_folder::staged_folder(std::string folder) : folder_(std::move(folder)) {}

staged_folder::~staged_folder() {
    for (const staged_file& file : staged_) {
        if (!file.temporary.empty()) ::unlink(file.temporary.c_str());
        if (!file.backup.empty()) ::unlink(file.backup.c_str());
    }
}

bool staged_folder::fail(const std::string& what) {
    error_ = what + ": " + std::strerror(errno);
    return false;
}

bool staged_folder::stage(const std::string& name, const std::string& bytes) {
    staged_file file{folder_ + "/" + name, "", ""};
    int fd = -1;
    if (!reserve_name(folder_, "convert.tmp", file.temporary, fd)) return fail(file.target + ": cannot create the file");
    staged_.push_back(file);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    std::size_t done = 0;
    bool written = ::fchmod(fd, 0666 & ~mask) == 0;
    while (written && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        written = n > 0;
        if (written) done += static_cast<std::size_t>(n);
    }
    const int saved = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        if (!written) errno = saved;
        return fail(file.target + ": cannot write the file");
    }
    return true;
}

bool staged_folder::commit() {
    std::size_t done = 0;
    for (; done < staged_.size(); ++done) {
        staged_file& file = staged_[done];
        struct stat existing {};
        if (::lstat(file.target.c_str(), &existing) == 0) {
            int fd = -1;
            if (!reserve_name(folder_, "convert.old", file.backup, fd)) break;
            ::close(fd);
            if (::rename(file.target.c_str(), file.backup.c_str()) != 0) {
                ::unlink(file.backup.c_str());
                file.backup.clear();
                break;
            }
        }
        if (::rename(file.temporary.c_str(), file.target.c_str()) != 0) break;
        file.temporary.clear();
    }
    if (done == staged_.size()) {
        for (staged_file& file : staged_) {
            if (!file.backup.empty()) ::unlink(file.backup.c_str());
            file.backup.clear();
        }
        return true;
    }
    const int saved = errno;
    const std::string failed = staged_[done].target;
    // Put back what was replaced, newest first.
    for (std::size_t i = done + 1; i-- > 0;) {
        staged_file& file = staged_[i];
        if (file.temporary.empty()) ::unlink(file.target.c_str());
        if (!file.backup.empty() && ::rename(file.backup.c_str(), file.target.c_str()) == 0) file.backup.clear();
    }
    errno = saved;
    return fail(failed + ": cannot replace the file");
}

}  // namespace terrain
