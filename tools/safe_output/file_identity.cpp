/*
 * Names each path by the file it reaches, so that outputs can be checked against the inputs and
 * against each other before a run writes anything. Every identity starts with "file", "name" or
 * "path", so identities of different kinds never compare equal.
 */
#include "tools/safe_output/file_identity.h"

#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <utility>

namespace terrain {

namespace {

std::string device_and_inode(const struct stat& status) {
    return std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino);
}

}  // namespace

std::string file_identity(const std::string& path) {
    struct stat status {};
    // An existing file gets its device and inode, for example "file 2049:131".
    if (::stat(path.c_str(), &status) == 0) return "file " + device_and_inode(status);

    const std::filesystem::path given(path);
    const std::string name = given.filename().string();
    // An empty name (a path ending in "/"), "." or ".." names no new file in a folder, so it falls
    // through to the spelt path.
    if (!name.empty() && name != "." && name != "..") {
        const std::filesystem::path folder = given.has_parent_path() ? given.parent_path() : ".";
        if (::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
            return "name " + device_and_inode(status) + "/" + name;
        }
    }
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(given, error);
    return "path " + (error ? given : absolute).lexically_normal().string();
}

expected<void> check_outputs_apart(const std::vector<output_target>& outputs, const std::vector<input_file>& inputs) {
    std::vector<std::pair<std::string, const input_file*>> input_files;
    for (const input_file& input : inputs) {
        struct stat status {};
        // Only inputs that stat finds are compared, because an input that does not exist cannot be
        // overwritten.
        if (::stat(input.path.c_str(), &status) == 0) input_files.emplace_back(file_identity(input.path), &input);
    }
    std::vector<std::string> seen;
    for (const output_target& output : outputs) {
        const std::string identity = file_identity(output.path);
        for (const auto& [input_identity, input] : input_files) {
            if (identity == input_identity) {
                return problem{exit_bad_input, output.path,
                               output.option + " names " + input->role + ": it would be destroyed, choose another name"};
            }
        }
        // seen[k] belongs to outputs[k], because each earlier output pushed exactly one identity
        // before this one.
        for (std::size_t k = 0; k < seen.size(); ++k) {
            if (identity == seen[k]) {
                return problem{exit_bad_input, output.path,
                               outputs[k].option + " and " + output.option + " name the same file"};
            }
        }
        seen.push_back(identity);
    }
    return {};
}

}  // namespace terrain
