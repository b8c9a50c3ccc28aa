#include "tools/terrain_import/import/elevation_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <new>
#include <vector>

namespace terrain {

namespace {

// Closes the descriptor however the read ends.
struct descriptor {
    int fd;
    ~descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

problem system_problem(const std::string& path, int error) {
    // The system's memory, not the file: a resource failure like any other (resource_failure.h).
    if (error == ENOMEM) throw std::bad_alloc();
    switch (error) {
    case ENOENT: return {exit_bad_input, path, "no such file"};
    case EACCES:
    case EPERM: return {exit_bad_input, path, "cannot read the file: permission denied"};
    case EISDIR: return {exit_bad_input, path, "is a directory, not an elevation file"};
    default: return {exit_bad_input, path, std::string("cannot read the file: ") + std::strerror(error)};
    }
}

}  // namespace

expected<elevation_input> read_elevation_file(const std::string& path) {
    // Non-blocking so that a FIFO is refused below instead of waiting for a writer.
    const descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0) return system_problem(path, errno);

    struct stat status {};
    if (::fstat(file.fd, &status) != 0) return system_problem(path, errno);
    if (S_ISDIR(status.st_mode)) return system_problem(path, EISDIR);
    if (!S_ISREG(status.st_mode)) return problem{exit_bad_input, path, "is not a regular file"};
    ::posix_fadvise(file.fd, 0, 0, POSIX_FADV_SEQUENTIAL);

    elevation_input_scanner scanner;
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const ssize_t got = ::read(file.fd, buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR) continue;
            return system_problem(path, errno);
        }
        if (got == 0 || !scanner.take({buffer.data(), static_cast<std::size_t>(got)})) break;
    }
    return scanner.finish(path);
}

}  // namespace terrain
