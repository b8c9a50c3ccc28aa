#pragma once
#include "tools/tool_support/expected.h"

#include <string>
#include <vector>

namespace terrain {

// Which file a path names, so that paths can be compared by what they name rather than by
// how they are spelt: the device and inode of a file that exists (so symbolic links, hard
// links, "./a" and "a" all agree), the folder's device and inode with the name for a file
// not made yet, or the absolute, normalised path when not even the folder exists.
std::string file_identity(const std::string& path);

// An output a run will write: the option that named it ("-o") and its path.
struct output_target {
    std::string option;
    std::string path;
};

// A file a run reads, and what it is to the run ("the input file").
struct input_file {
    std::string path;
    std::string role;
};

// A problem (bad arguments) when an output names one of the input files, or the same file
// as another output: the run would destroy its own input or lose one of its outputs.
expected<void> check_outputs_apart(const std::vector<output_target>& outputs, const std::vector<input_file>& inputs);

}  // namespace terrain
