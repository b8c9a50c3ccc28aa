#pragma once
// One import run, for one file or many tiles: the plan, then every tile imported on all
// cores, each with its own outputs written all or nothing, and for many tiles one mosaic
// of every tile placed where its code puts it, with its picture and the table of
// placements. The reports, --info and every output are the same whatever the number of
// jobs. Problems and warnings go to `errors` as one line each, naming the file.
//
// Exit code: 0 done; 1 an output could not be written; 2 bad input or arguments (for
// many tiles: none imported); 3 some tiles skipped or left out of the mosaic.
#include "tools/terrain_import/run/run_request.h"

#include <cstdio>

namespace terrain {

int run_import(const run_request& request, std::FILE* out, std::FILE* errors);

}  // namespace terrain
