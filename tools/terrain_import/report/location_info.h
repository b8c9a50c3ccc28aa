#pragma once
// Where a tile really lies, for --info: a mem tile's mesh code, its corners in latitude
// and longitude (Tokyo datum) and its true cell size beside the importers' square 50 m,
// and whether the header's own corners agree; a lem tile's plane zone and sheet corners
// from its companion or its sheet-code name.
#include "importers/terrain_import.h"
#include "tools/terrain_import/import/tile_location.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace terrain {

// "key", "value" pairs, in the order they are shown, of a tile that lies `where`; the
// header (`first_line`) of a mem tile tells its datum and its own corners.
std::vector<std::pair<std::string, std::string>> describe_location(elevation_file_kind kind, const std::string& path,
                                                                   std::string_view first_line,
                                                                   const tile_location_result& where);

}  // namespace terrain
