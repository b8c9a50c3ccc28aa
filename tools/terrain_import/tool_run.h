#pragma once
#include "tools/terrain_import/tool_options.h"

#include <cstdio>

// Imports options.file as the host would with the chosen deliverable and writes what
// was asked for; returns the exit code. Problems go to `errors` as one line each,
// naming the file.
int run_terrain_import(const tool_options& options, std::FILE* out, std::FILE* errors);
