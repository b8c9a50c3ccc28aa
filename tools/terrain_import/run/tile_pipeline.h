#pragma once
// Work on many tiles at once: each tile is done on whichever of `jobs` threads is free,
// and what it gives is taken on one thread at a time in input order, so that whatever is
// written in that order is the same for any number of jobs. A few tiles per job are in
// flight at a time: memory holds that many tiles, not all of them.
#include "tools/terrain_import/run/tile_result.h"

#include <cstddef>
#include <functional>

namespace terrain {

// `work(k)` for k = 0 .. count - 1 in parallel, then `take` for each result in order of
// k. A problem from `take` ends the run: no later tile is started or taken, and the
// problem is returned.
expected<void> run_tiles_in_order(std::size_t count, int jobs, const std::function<tile_result(std::size_t)>& work,
                                  const std::function<expected<void>(tile_result&)>& take);

// The number of jobs when none is asked for: the cores this process may use.
int default_job_count();

}  // namespace terrain
