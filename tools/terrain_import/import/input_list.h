#pragma once
// The tiles a run is asked to import: files named on the command line, every .mem and
// .lem file below a folder, and the paths of a list file.
#include "tools/tool_support/expected.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace terrain {

// One input. A folder that could not be searched is kept as an input of its own with
// the reason, so that it is reported with the tiles and never silently lost.
struct input_entry {
    std::string path;
    std::string problem;  // empty when the path is to be imported
};

struct input_list {
    std::vector<input_entry> entries;
    // Paths that named a file already in the list (the same file by another name too):
    // each file is imported once. A list may name one file a million times: the first
    // few are kept, by name, and the others counted.
    std::vector<std::string> repeated;
    std::size_t repeated_count = 0;
};

// How many repeated paths an input list keeps by name.
inline constexpr std::size_t repeated_paths_named = 3;

// Whether the name ends in .mem or .lem, in any letter case.
bool has_elevation_extension(const std::string& path);

// What a list may hold: a list is read whole before any tile, so its size is bounded like
// that of every other input, and a file that is no list (a tile, a device, binary data)
// is refused at once instead of filling the memory.
inline constexpr std::size_t longest_path_list = std::size_t{64} << 20;  // bytes
inline constexpr std::size_t longest_listed_path = 4096;                 // bytes a line, as PATH_MAX
inline constexpr std::size_t most_listed_paths = 1000000;

// The paths of a list: one a line, blank lines skipped, a CR before the line end
// dropped. A problem (of no subject) when `from` cannot be read or is no list within the
// bounds above, or holds a NUL byte, which no path holds.
expected<std::vector<std::string>> read_path_list(std::FILE* from);

// In the order given; a folder stands for the elevation files below it, sorted by path
// so that the order does not depend on the file system. Anything else is taken as it
// is: a missing or foreign file is reported when it is imported.
input_list gather_inputs(std::vector<std::string> paths);

// The inputs named on the command line followed by those of the list file (`list`, "-":
// standard input; empty: none), gathered. A problem (exit code 2) for a list that cannot
// be read, and for no input at all.
expected<input_list> find_inputs(const std::vector<std::string>& named, const std::string& list);

}  // namespace terrain
