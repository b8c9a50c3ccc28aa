#pragma once
#include "tools/terrain_import/import/converted_tiles.h"
#include "tools/terrain_import/import/elevation_input.h"
#include "tools/tool_support/expected.h"
#include "tools/terrain_import/import/imported_tile.h"

#include <string>

namespace terrain {

// Imports the text read from `file_name` as the host would with `chosen`: the host's
// stream over the text, the tool's scene, the deliverable's importer component. A
// problem when the importer broke the order of the host's calls.
expected<imported_tile> import_tile(const std::string& file_name, const deliverable& chosen,
                                    const elevation_input& text);

// The same for a tile converted in memory: its text is taken as a file of its name would
// be read, and the tile keeps where it lies and what it was converted from.
expected<imported_tile> import_converted_tile(const terrain::converted_tile& converted, const deliverable& chosen);

}  // namespace terrain
