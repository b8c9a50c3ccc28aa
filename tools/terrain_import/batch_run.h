#pragma once
// A run over many tiles: every input imported on all cores, each tile's own outputs in
// the output folder, and one mosaic of every tile placed where its code puts it, with
// its picture and the table of placements. A tile that cannot be imported is reported
// by name with its reason and skipped; the others are written. The reports, --info and
// every output are the same whatever the number of jobs.
//
// Exit code: 0 every tile imported (and placed, when a mosaic is asked for); 3 some
// skipped or left out of the mosaic; 2 none imported, or bad arguments; 1 an output could
// not be written.
#include "tools/terrain_import/tool_options.h"

#include <cstdio>

namespace terrain {

int run_batch(const tool_options& options, std::FILE* out, std::FILE* errors);

}  // namespace terrain
