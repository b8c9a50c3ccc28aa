#pragma once
#include "tools/terrain_import/tool_options.h"

#include <cstdio>

namespace terrain {

// Imports the inputs as the host would with the chosen deliverables and writes what was
// asked for: one file's outputs, or a batch's (see batch_run.h); returns the exit code.
// Problems go to `errors` as one line each, naming the file.
int run_terrain_import(const tool_options& options, std::FILE* out, std::FILE* errors);

}  // namespace terrain
