#include "tools/terrain_import/import/input_list.h"

#include "tools/tool_support/file_extension.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

#include <sys/stat.h>

namespace terrain {
namespace fs = std::filesystem;

namespace {

// The elevation files below a folder, sorted; folders that cannot be read are noted.
void add_folder(const std::string& folder, std::vector<input_entry>& out) {
    std::vector<std::string> files;
    std::vector<input_entry> unreadable;
    std::error_code error;
    fs::recursive_directory_iterator it(folder, error);
    if (error) {
        out.push_back({folder, "cannot search the folder: " + error.message()});
        return;
    }
    for (const fs::recursive_directory_iterator end; it != end; it.increment(error)) {
        if (error) {
            unreadable.push_back({folder, "cannot search the whole folder: " + error.message()});
            break;
        }
        std::error_code type_error;
        const std::string path = it->path().string();
        if (it->is_directory(type_error)) {
            // A sub-folder that cannot be opened ends the walk below it, not the whole walk.
            std::error_code open_error;
            fs::directory_iterator probe(it->path(), open_error);
            if (open_error) {
                unreadable.push_back({path, "cannot search the folder: " + open_error.message()});
                it.disable_recursion_pending();
            }
            continue;
        }
        if (has_elevation_extension(path) && it->is_regular_file(type_error)) files.push_back(path);
    }
    std::sort(files.begin(), files.end());
    for (std::string& file : files) out.push_back({std::move(file), ""});
    out.insert(out.end(), unreadable.begin(), unreadable.end());
}

}  // namespace

bool has_elevation_extension(const std::string& path) {
    return has_extension(path, "mem") || has_extension(path, "lem");
}

expected<std::vector<std::string>> read_path_list(std::FILE* from) {
    const std::string too_long = "is longer than any list of paths (" + std::to_string(longest_path_list >> 20) + " MiB)";
    struct stat status {};
    if (::fstat(::fileno(from), &status) == 0 && S_ISREG(status.st_mode) &&
        static_cast<std::uintmax_t>(status.st_size) > longest_path_list) {
        return bad_input(too_long);
    }
    // The paths are gathered in one string, each ended by a NUL, and made into strings of
    // their own only when the whole list is good: a list refused half way costs no more
    // than its bytes.
    std::string listed;
    std::size_t count = 0, line_length = 0;
    std::uint64_t offset = 0, line_number = 1;
    std::string refusal;
    const auto end_line = [&]() -> bool {
        if (line_length > 0 && listed.back() == '\r') {
            listed.pop_back();
            --line_length;
        }
        if (line_length == 0) return true;
        if (count == most_listed_paths) {
            refusal = "names more than " + std::to_string(most_listed_paths) + " files: split the list";
            return false;
        }
        listed += '\0';
        ++count;
        line_length = 0;
        return true;
    };
    int c;
    while ((c = std::fgetc(from)) != EOF) {
        if (++offset > longest_path_list) {
            return bad_input(too_long);
        }
        if (c == '\0') {
            return bad_input("holds a NUL byte at offset " + std::to_string(offset - 1) + ": not a list of paths");
        }
        if (c != '\n') {
            if (line_length == longest_listed_path) {
                return bad_input("line " + std::to_string(line_number) + " is longer than any path (" +
                                 std::to_string(longest_listed_path) + " bytes)");
            }
            listed += static_cast<char>(c);
            ++line_length;
            continue;
        }
        if (!end_line()) return bad_input(refusal);
        ++line_number;
    }
    if (std::ferror(from)) return bad_input("cannot read the list");
    if (!end_line()) return bad_input(refusal);

    std::vector<std::string> paths;
    paths.reserve(count);
    for (std::size_t begin = 0; begin < listed.size();) {
        const std::size_t end = listed.find('\0', begin);
        paths.emplace_back(listed, begin, end - begin);
        begin = end + 1;
    }
    return paths;
}

input_list gather_inputs(std::vector<std::string> paths) {
    input_list list;
    std::vector<input_entry> expanded;
    expanded.reserve(paths.size());
    for (std::string& path : paths) {
        std::error_code error;
        if (fs::is_directory(path, error)) {
            add_folder(path, expanded);
        } else {
            expanded.push_back({std::move(path), ""});
        }
    }
    paths = {};
    // The same file twice (named twice, or by two names) is imported once.
    std::set<std::pair<dev_t, ino_t>> seen;
    for (input_entry& entry : expanded) {
        struct stat status {};
        const bool found = entry.problem.empty() && ::stat(entry.path.c_str(), &status) == 0;
        const int error = errno;
        if (found && S_ISREG(status.st_mode) && !seen.insert({status.st_dev, status.st_ino}).second) {
            if (list.repeated_count++ < repeated_paths_named) list.repeated.push_back(entry.path);
            continue;
        }
        // A tile file that is not there is known now to be none: it is planned as its name
        // and the reason alone, as its reading would have said it.
        if (entry.problem.empty() && !found && error == ENOENT && has_elevation_extension(entry.path)) {
            entry.problem = "no such file";
        }
        list.entries.push_back(std::move(entry));
    }
    return list;
}

expected<input_list> find_inputs(const std::vector<std::string>& named, const std::string& list) {
    std::vector<std::string> paths = named;
    if (!list.empty()) {
        std::FILE* from = list == "-" ? stdin : std::fopen(list.c_str(), "rb");
        if (from == nullptr) return problem{exit_bad_input, list, "cannot read the list: " + std::string(std::strerror(errno))};
        // A folder opens like a file, and only its reading fails.
        struct stat status {};
        if (::fstat(::fileno(from), &status) == 0 && S_ISDIR(status.st_mode)) {
            if (from != stdin) std::fclose(from);
            return problem{exit_bad_input, list,
                           "is a folder, not a list of paths (a folder given as an input stands for every tile "
                           "below it)"};
        }
        expected<std::vector<std::string>> listed = read_path_list(from);
        if (from != stdin) std::fclose(from);
        if (!listed) return about(list, listed.error());
        // Each path is kept once at a time: a list may hold a million of them.
        paths.reserve(paths.size() + listed->size());
        for (std::string& path : *listed) paths.push_back(std::move(path));
    }
    const bool none_given = paths.empty();
    input_list inputs = gather_inputs(std::move(paths));
    if (inputs.entries.empty()) {
        return bad_input("found no .mem or .lem file in " + (none_given ? std::string("the list") : "the inputs given"));
    }
    return inputs;
}

}  // namespace terrain
