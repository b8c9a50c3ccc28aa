#pragma once
#include "tools/terrain_import/import/elevation_input.h"

#include <string>

namespace terrain {

// Reads the file at `path` once, from start to end, keeping what elevation_input keeps.
// Refuses what cannot be an elevation file: a missing or unreadable file, a folder, a
// device or pipe, an empty file, or binary data.
expected<elevation_input> read_elevation_file(const std::string& path);

}  // namespace terrain
