#pragma once
// Whether the options of a run over many tiles go together, told before any input is
// looked at.
#include "tools/terrain_import/run/run_request.h"
#include "tools/tool_support/expected.h"

namespace terrain {

// A problem (exit code 2) for an output of one file's import (-o, --preview), for
// per-tile options without an output folder, for nothing to write, for outputs that
// cannot share standard output or a mosaic whose picture or placements would have to
// wait behind a device, and for a format that cannot hold what the options ask for.
expected<void> check_many_tiles_request(const run_request& request);

}  // namespace terrain
