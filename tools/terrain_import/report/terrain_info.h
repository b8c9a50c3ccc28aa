#pragma once
#include "tools/terrain_import/import/captured_terrain.h"
#include "tools/terrain_import/import/cell_census.h"
#include "tools/terrain_import/import/deliverable_choice.h"
#include "tools/tool_support/expected.h"
#include "tools/terrain_import/formats/geometry_options.h"
#include "tools/terrain_import/import/imported_tile.h"

#include <string>

namespace terrain {

// What an import will give the host, for people preparing terrain: the part's name,
// the grid and what was sampled from it, where the terrain lands and how large it is in
// host units and metres, its elevations, and the missing cells and what they became.
// One "key: value" line per fact; names are written printable (see printable_text.h).
expected<std::string> describe_import(const std::string& file_name, const deliverable& chosen,
                                     const captured_terrain& terrain, const cell_census& census);

// The same for an imported tile, with the surface the options ask for (its triangles,
// and how many the missing cells cost), followed by the tile's warnings.
expected<std::string> describe_tile(const imported_tile& tile, const geometry_options& options = {});

}  // namespace terrain
