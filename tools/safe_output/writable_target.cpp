/*
 * Checks, before a run starts, that an output's folder exists and may be written in, and returns a
 * problem that carries the system's reason when it does not.
 */
#include "tools/safe_output/writable_target.h"

#include "tools/safe_output/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

namespace terrain {

namespace {

// 0 when files can be made in the folder, else why not.
int folder_error(const std::string& folder) {
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) return errno;
    if (!S_ISDIR(status.st_mode)) return ENOTDIR;
    // Making a file needs both write and search permission on the folder.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return errno;
    return 0;
}

}  // namespace

expected<void> check_writable_folder(const std::string& folder) {
    if (const int error = folder_error(folder); error != 0) {
        return problem{exit_output_failed, folder, std::string("cannot write in the folder: ") + std::strerror(error)};
    }
    return {};
}

expected<void> check_writable_target(const std::string& path) {
    // Devices and pipes are opened in place, so no folder check applies to them.
    if (atomic_file::writes_in_place(path)) return {};
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
        return problem{exit_output_failed, path, std::string("cannot replace the file: ") + std::strerror(EISDIR)};
    }
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare name such as "out.tif" has an empty parent, which means the current folder.
    if (const int error = folder_error(folder.empty() ? "." : folder.string()); error != 0) {
        return problem{exit_output_failed, path, std::string("cannot create the file: ") + std::strerror(error)};
    }
    return {};
}

}  // namespace terrain
