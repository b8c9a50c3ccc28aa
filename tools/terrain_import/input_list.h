#pragma once
// The tiles a run is asked to import: files named on the command line, every .mem and
// .lem file below a folder, and the paths of a list file.
#include <cstdio>
#include <optional>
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
    // each file is imported once.
    std::vector<std::string> repeated;
};

// Whether the name ends in .mem or .lem, in any letter case.
bool has_elevation_extension(const std::string& path);

// The paths of a list: one a line, blank lines skipped, a CR before the line end
// dropped. Nothing when `from` cannot be read (problem set).
std::optional<std::vector<std::string>> read_path_list(std::FILE* from, std::string& problem);

// In the order given; a folder stands for the elevation files below it, sorted by path
// so that the order does not depend on the file system. Anything else is taken as it
// is: a missing or foreign file is reported when it is imported.
input_list gather_inputs(const std::vector<std::string>& paths);

}  // namespace terrain
