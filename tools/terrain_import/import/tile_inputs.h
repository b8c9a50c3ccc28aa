#pragma once
// The files that importing a tile reads, which no output of the run may replace.
#include "tools/safe_output/file_identity.h"

#include <string>
#include <vector>

namespace terrain {

// The tile itself and, for a .lem tile, the companion .csv beside it when there is one:
// it tells where the tile lies (--info, mosaics), and nothing else holds that.
std::vector<input_file> files_read_for_tile(const std::string& tile);

}  // namespace terrain
