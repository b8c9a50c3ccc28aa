#pragma once
#include "tools/tool_support/expected.h"
#include "tools/terrain_import/tool_options.h"

#include <string>

namespace terrain {

// Where each output of a run goes ("-" is standard output), decided and checked before
// the input is read.
struct output_plan {
    const geometry_format* geometry = nullptr;  // nullptr: no geometry output
    std::string geometry_target;
    std::string picture_target;  // empty: no picture
    bool info = false;           // the summary, on standard output
};

// What to write, if any, is the explicit format, else the output's extension, else the
// trace; no geometry when only --info or --preview was asked for. A problem when two
// outputs would go to standard output, or to the same file, or an output to the input
// or the companion beside a .lem input.
expected<output_plan> plan_outputs(const tool_options& options);

}  // namespace terrain
