#pragma once
// Where one file's outputs go ("-" is standard output), decided and checked before the
// file is read.
#include "tools/terrain_import/run/run_request.h"
#include "tools/tool_support/expected.h"

#include <string>

namespace terrain {

struct one_file_outputs {
    const geometry_format* geometry = nullptr;  // nullptr: no geometry output
    std::string geometry_target;
    std::string picture_target;  // empty: no picture
};

// What to write, if any, is the explicit format, else the output's extension, else the
// trace; no geometry when only --info or --preview was asked for. A problem when two
// outputs would go to standard output, or to the same file, or an output to the input
// or the companion beside a .lem input.
expected<one_file_outputs> plan_one_file_outputs(const run_request& request);

}  // namespace terrain
